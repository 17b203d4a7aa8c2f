s 0 45 s1
r 30
@ n1 not
r 275
t t1
s 0 110 s2
r 30
@ x1 xor
r 20
@ x2 xor
r 215
t t2
s 0 136 s3
# x1 2
s 0 162 s4
r 10
j j1
r 70
u 13
# x2 2
g j1
d 52
r 335
t t3
