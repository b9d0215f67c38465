;; two parts over three frames
(timeline meter (fps 30) (parts (part (sprite 1) (depth 2)) (part (sprite 3) (depth 5)))
  (frame (background 0x10) (place (depth 2) (x 10) (y 20) (matrix 1 0 0 1) (color 1 1 1 0.5)) (place (depth 5) (x 4)))
  (frame (place (depth 2) (move 1)))
  (frame (place (depth 5) (move 1) (x 8) (y 2) (matrix 0.5 0.5 -0.5 0.5))))
