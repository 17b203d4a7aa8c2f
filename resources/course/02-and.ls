s 0 45 s1
r 30
@ n1 not
r 275
t t1
s 0 110 s2
r 30
@ a2 and
r 275
t t2
s 0 136 s3
# a2 2
s 0 201 s4
r 30
@ n3 not
r 275
t t3
