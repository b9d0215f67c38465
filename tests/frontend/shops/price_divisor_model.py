"""An independent model of the shops' price divisor, in Python integers.

Reads lines "price divisor" on standard input and prints the divided price per line.
"""
import sys

for line in sys.stdin:
    p, d = (int(v) for v in line.split())
    if d == 1 or p == 0:
        print(p)
    elif d <= 0:
        print(0)
    else:
        q = max(1, (abs(p) + d // 2) // d)
        print(q if p > 0 else -q)
