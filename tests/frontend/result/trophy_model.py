#!/usr/bin/env python3
"""Independent model of the result screen's trophy display, one case per input line:
  camera TROPHY TIMER -> the six blended camera values in float32
  caption TIMER       -> the caption's x offset
  cover TIMER         -> the darkening's alpha, 0..160
"""

import sys

import numpy as np

SET_UPS = [
    ((0, -2, -3, -0.39, 0, 0), (4.6, 0.1, 3.6, -0.4, 0, 0.11)),
    ((0, -0.6, -3, -0.25, 0, 0), (4.3, 0.6, 2.3, -0.33, 0, 0.07)),
    ((0, -0.8, -4, -0.33, 0, 0), (3.2, 0.2, -0.7, -0.33, 0, 0.07)),
]


def camera(trophy, timer):
    first, second = SET_UPS[0 if trophy <= 3 else 1 if trophy == 4 else 2]
    t = np.float32(0) if timer >= 0 else np.float32(min(-timer / np.float32(30), 1))
    a = np.array(first, dtype=np.float32)
    b = np.array(second, dtype=np.float32)
    return a + (b - a) * t


def caption(timer):
    if timer >= 150:
        return min((timer - 150) * 30, 640)
    if timer < 0:
        return max(30 * timer, -640)
    return 0


def cover(timer):
    if timer <= -100:
        return 0
    if timer >= 0:
        return 160
    return int(np.float32(160) * (np.float32(1) + np.float32(timer) / np.float32(100)))


for line in sys.stdin:
    words = line.split()
    if words[0] == "camera":
        print(" ".join("%.6f" % v for v in camera(int(words[1]), np.float32(words[2]))))
    elif words[0] == "caption":
        print("%.6f" % caption(np.float32(words[1])))
    else:
        print(cover(float(words[1])))
