s 0 50 s1
r 30
@ n1 not
r 30
j j1
r 160
j j1a
r 50
u 15
r 50
t t1
g j1
d 30
r 20
@ o1 or
r 50
j j2
r 25
j j2a
r 110
t t2
g j1a
d 90
r 20
@ a2 or
r 40
t t3
s 0 105 s2
# o1 2
g j2
d 40
l 150
d 20
r 20
@ a1 and
r 30
@ o3 or
r 20
j j5
r 50
# a2 2
s 0 180 s3
# a1 2
s 0 210 s4
r 130
# o3 2
g j2a
d 110
r 30
@ a3 and
r 35
t t4
g j5
d 50
l 150
d 20
r 20
@ a4 or
r 115
j j6
# a3 2
s 0 275 s5
# a4 2
g j6
d 20
r 30
@ o5 or
r 35
t t5
s 0 310 s6
# o5 2
