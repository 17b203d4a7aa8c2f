s 0 45 s1
r 30
@ n1 not
r 275
t t1
s 0 110 s2
r 30
@ a1 and
r 20
@ m1 not
r 215
t t2
s 0 136 s3
# a1 2
s 0 195 s4
r 10
@ m2 not
r 60
@ o1 or
r 195
t t3
s 0 221 s5
r 55
@ m3 not
r 15
# o1 2
