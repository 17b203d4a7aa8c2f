s 0 45 a
r 30
@ n not
r 10
# n 1
