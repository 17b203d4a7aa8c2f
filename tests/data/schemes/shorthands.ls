s 0 45 a
r 30
@ A1 AND
s 29 71 b
# A1 2
$ a1
r 20
t x
; note
r 10
@ h hsum
r 5
t sum
s
r 30
@ n not
r 10
t
