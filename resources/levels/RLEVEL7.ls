s 0 75 s1
r 30
@ a1 and
r 60
j j1
u 13
r 30
@ a2 and
r 63
@ a3 and
r 35
t t2
g j1
# a2 2
s 0 101 s2
# a1 2
s 0 130 s3
r 30
@ a4 and
s 0 156 s4
# a4 2
$ a4
r 150
j j3
# a3 2
g j3
r 45
@ a5 and
r 35
t t3
g j3
d 65
r 120
t t4
s 0 200 s5
r 30
@ n1 not
r 30
j j4
u 160
r 240
t t1
g j4
r 30
@ a6 and
r 20
j j5
# a5 2
s 0 290 s6
r 30
@ o1 or
s 0 316 s7
# o1 2
$ o1
r 30
j j6
# a6 2
g j6
r 30
@ n2 not
r 50
j j7
u 40
r 120
t t5
g j7
r 45
@ o2 or
r 35
t t6
g j5
# o2 2
