s 0 45 a
r 10
t
s 0 80 A
r 10
t
