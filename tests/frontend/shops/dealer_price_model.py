"""An independent model of the dealer's machine price: the value times 1.1 in numpy float32,
saturated to the int range, then the shop divisor read as a signed byte, in Python integers.

Reads lines "value stored_divisor_byte" on standard input and prints one price per line.
"""
import sys

import numpy as np

for line in sys.stdin:
    value, stored = (int(v) for v in line.split())
    d = stored - 256 if stored >= 128 else stored
    product = np.float32(value) * np.float32(1.1)
    if product >= np.float32(2.0**31):
        p = 2**31 - 1
    elif product < np.float32(-(2.0**31)):
        p = -(2**31)
    else:
        p = int(product)  # toward zero
    if d == 1 or p == 0:
        print(p)
    elif d < 1:
        print(0)
    else:
        q = max(1, (abs(p) + d // 2) // d)
        print(q if p > 0 else -q)
