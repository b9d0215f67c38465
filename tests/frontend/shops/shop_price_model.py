#!/usr/bin/env python3
"""Independent model of the parts shop's trade price, one case per input line:
  PRICE DIVISOR_BYTE SELLING FULL
PRICE is the part's whole price, DIVISOR_BYTE the stored shop divisor 0..255 (a signed
byte), SELLING 1 when selling and FULL 1 for the option that sells at its full price. The
selling half is taken in numpy float32 and cut toward zero; the divisor rounds halves up
in Python integers."""

import sys

import numpy as np

for line in sys.stdin:
    fields = line.split()
    if not fields:
        continue
    p, byte, selling, full = (int(v) for v in fields)
    if selling and not full:
        p = int(np.trunc(np.float32(p) * np.float32(0.5)))
    d = byte - 256 if byte >= 128 else byte
    if d == 1 or p == 0:
        out = p
    elif d <= 0:
        out = 0
    else:
        q = max(1, (abs(p) + d // 2) // d)
        out = q if p > 0 else -q
    print(out)
