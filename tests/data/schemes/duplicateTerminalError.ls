s 0 45 a
r 10
t x
r 10
t X
