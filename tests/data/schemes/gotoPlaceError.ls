s 0 45 a
j j1
r 30
g j1
