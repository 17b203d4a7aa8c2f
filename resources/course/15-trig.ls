s 0 45 s1
r 30
@ n1 not
r 275
t t1
s 0 175 s2
r 10
j j1
r 20
@ r1 trig
r 275
t t3
s 0 201 s3
# r1 2
$ r1 2
r 10
t
g j1
u 65
r 335
t t2
s 0 266 s4
r 345
t t4
