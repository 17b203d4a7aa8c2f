s 0 45 a
r 30
s 0 45 b
