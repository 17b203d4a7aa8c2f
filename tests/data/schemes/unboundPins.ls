s 0 45 a
r 30
t x
s 0 100 b
r 30
@ h hsum
r 30
t sum
