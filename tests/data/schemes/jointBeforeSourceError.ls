j a
r 10
t b
