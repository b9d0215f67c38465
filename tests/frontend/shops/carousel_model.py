"""An independent model of the chip carousel's card placement in float32 (numpy).

Reads lines "spacing shown slide direction n cyclic" and prints, per line, one
"index x y scale" group per card, the groups separated by spaces and the line ended by "|".
"""
import sys

import numpy as np

f = np.float32
for line in sys.stdin:
    spacing, shown, slide, direction, n, cyclic = (int(v) for v in line.split())
    out = []
    ks = range(-3, 4) if cyclic else range(-3, 3)
    for k in ks:
        index = (n + (shown + k) % n) % n if cyclic else shown + k
        if not cyclic and not (0 <= index < n):
            continue
        x = f(321) + f(spacing * k)
        offset = f(0) if k == 0 else f(12)
        scale = f(1) if k == 0 else f(0.65)
        if slide < 8:
            s = f(slide)
            x = f(x + f(f(f(direction) * s) * f(spacing)) / f(8))
            arriving = 1 if direction == -1 else -1
            if k == arriving:
                offset = f(f(12) - f(f(1.5) * s))
                scale = f(f(0.65) + f(f(0.04375) * s))
            elif k == 0:
                offset = f(f(1.5) * s)
                scale = f(f(1) - f(f(0.04375) * s))
        y = f(f(211) + offset)
        out.append("%d %.9g %.9g %.9g" % (index, x, y, scale))
    print(" ".join(out) + " |")
