s 0 45 a
r 30
@ g1 not
r 30
@ G1 and
