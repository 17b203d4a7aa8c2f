s 0 45 s1
r 30
@ n1 not
r 275
t t1
s 0 110 s2
r 30
@ i1 imp
r 275
t t2
s 0 136 s3
r 10
j j1
r 20
# i1 2
g j1
d 65
r 20
@ m1 not
r 275
t t3
