s 0 40 A
r 20
@ M1 maj 1 50 60 3 1
r 30
t out
s 0 100 B
# m1 3
s 100 0 C
# m1 2
