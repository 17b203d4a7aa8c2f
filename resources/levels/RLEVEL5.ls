s 0 70 s1
r 30
@ n1 not
r 40
j j1
r 40
@ o1 or
r 80
@ o2 or
r 30
t t2
g j1
u 30
r 230
t t1
s 0 140 s2
r 30
@ o3 or
s 0 166 s3
# o3 2
$ o3 1
r 20
j j2
r 60
@ n2 not
r 80
@ n3 not
r 30
t t3
g j2
d 40
r 180
@ o4 or
r 30
t t4
s 0 210 s4
r 30
@ o55 or
s 0 236 s5
# o55 2
$ o55
r 50
j ja
# o1 2
g ja
r 90
# o2 2
s 0 270 s6
r 30
@ o6 or
s 0 296 s7
# o6 2
$ o6 1
r 60
j j3
u 13
r 20
@ o7 or
r 50
j j4
r 30
@ n4 not
r 30
t t5
g j3
d 13
# o7 2
g j4
# o4 2