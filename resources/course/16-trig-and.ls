s 0 45 s1
r 30
@ n1 not
r 275
t t1
s 0 175 s2
r 10
j j1
r 80
@ r1 trig
r 215
t t3
$ r1 2
r 10
t
g j1
u 65
r 335
t t2
s 0 227 s3
r 30
@ a1 and
r 10
u 39
# r1 2
s 0 253 s4
# a1 2
s 0 300 s5
r 345
t t4
