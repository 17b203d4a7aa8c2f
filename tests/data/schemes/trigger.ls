s 0 45 S
r 30
@ tr trig
r 30
t q
s 0 71 R
# tr 2
$ tr 2
r 30
t nq
