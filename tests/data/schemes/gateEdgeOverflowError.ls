s 0 2147483640 a
r 30
@ n not
r 5
t
