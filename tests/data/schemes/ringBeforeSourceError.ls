h
s 0 45 a
r 10
t a
