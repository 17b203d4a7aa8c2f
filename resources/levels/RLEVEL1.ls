s 0 45 s1
r 30
@ n1 not
r 80
@ n2 not
r 80
@ n3 not
r 35
t t1
s 0 110 s2
r 30
@ a1 and
r 275
t t2
s 0 136 s3
# a1 2
s 0 201 s4
r 30
@ n4 not
r 275
t t3
s 0 270 s5
r 30
@ o1 or
r 275
t t4
s 0 296 s6
# o1 2
