g j1
s 0 45 a
