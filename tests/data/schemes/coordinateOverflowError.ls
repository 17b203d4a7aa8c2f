s 2147483647 0 far
r 1
t
