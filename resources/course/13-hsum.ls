s 0 45 s1
r 30
@ n1 not
r 275
t t1
s 0 110 s2
r 30
@ h1 hsum
r 275
t t2
s 0 136 s3
# h1 2
$ h1 2
r 20
d 39
r 256
t t3
