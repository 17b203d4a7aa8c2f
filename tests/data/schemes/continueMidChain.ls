s 0 45 a
r 30
@ h hsum
r 20
$ h 2
d 30
t carry
