s 0 45 a

  r 30  
@ n1 not
# n2 1
r 30
t
