s 0 45 s1
r 30
@ n1 not
r 275
t t1
s 0 110 s2
r 30
@ a1 and
r 20
@ a2 and
r 215
t t2
s 0 136 s3
# a1 2
s 0 162 s4
r 80
u 13
# a2 2
s 0 227 s5
r 30
@ m1 not
r 275
t t3
