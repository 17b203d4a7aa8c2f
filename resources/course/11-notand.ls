s 0 45 s1
r 30
@ n1 not
r 275
t t1
s 0 110 s2
r 10
@ m1 not
r 10
@ a1 and
r 245
t t2
s 0 136 s3
# a1 2
s 0 201 s4
r 30
@ n2 not
r 275
t t3
