s 0 45 s1
r 30
@ n1 not
r 275
t t1
s 0 110 s2
r 30
@ n2 not
r 275
t t2
s 0 175 s3
r 30
@ n3 not
r 275
t t3
