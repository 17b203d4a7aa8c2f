s 0 45 a
r 30
@ a1 and 3
