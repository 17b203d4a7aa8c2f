s 0 45 s1
r 30
@ n1 not
r 275
t t1
s 0 110 s2
r 30
@ f1 sum
r 275
t t2
s 0 136 s3
r 15
u 9
# f1 2
s 0 162 s4
r 20
u 18
# f1 3
$ f1 2
r 20
d 62
r 256
t t3
