s 0 45 S1
r 30
@ n1 not
r 100
j j1
r 175
t t1
s 0 110 s2
r 30
@ a1 and
r 275
t t2
s 0 136 s3
# a1 2
g j1
d 130
r 75
@ o1 or
r 60
t t3
s 0 201 s4
r 120
j j2
# o1 2
g j2
d 50
r 125
@ o2 or
r 60
t t4
s 0 277 s5
r 30
@ n2 not
r 10
# o2 2
