"""The versus machine list's slide offset in float32: 47.5 f with f = g, -(1 - g), -g and
1 - g for slides 1 to 4, g = 1 - 0.25 slide_time, and 0 while the list is still.
Reads "slide slide_time" lines, prints one offset a line."""
import sys

import numpy as np

for line in sys.stdin:
    if not line.strip():
        continue
    slide, t = line.split()
    slide = int(slide)
    g = np.float32(1) - np.float32(0.25) * np.float32(t)
    f = {1: g, 2: -(np.float32(1) - g), 3: -g, 4: np.float32(1) - g}.get(slide, np.float32(0))
    print(repr(float(np.float32(47.5) * np.float32(f))))
