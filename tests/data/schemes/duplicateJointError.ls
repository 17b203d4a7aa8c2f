s 0 45 a
j A
r 10
j a
r 10
t
