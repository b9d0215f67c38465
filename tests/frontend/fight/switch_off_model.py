#!/usr/bin/env python3
"""Independent model of the ending's switch-off window: for each whole update count a on
standard input, the window's width share, height share and brightness, interpolated
linearly between the key table's entries over their times (numpy.interp), holding the first
key before its time."""

import sys

import numpy as np

TIMES = [2, 3, 4, 6, 7, 8, 11]
WIDTH = [0.25, 0.25, 1.0, 1.0, 1.0, 1.0, 0.0]
HEIGHT = [1.0, 1.0, 1.0, 0.05, 0.05, 1.0, 0.0]
BRIGHTNESS = [1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0]

for line in sys.stdin:
    line = line.strip()
    if not line:
        continue
    a = float(int(line))
    values = [np.interp(a, TIMES, column) for column in (WIDTH, HEIGHT, BRIGHTNESS)]
    print(" ".join(repr(float(np.float32(v))) for v in values))
