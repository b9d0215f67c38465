"""An independent model of the record shop's song price, in Python integers.

Reads one shop divisor a line on standard input and prints the price of a song for it.
"""
import sys

RETAIL = 200

for line in sys.stdin:
    d = int(line)
    if d == 1:
        print(RETAIL)
    elif d <= 0:
        print(0)
    else:
        # Halves round up: the nearest whole price to RETAIL / d.
        print((RETAIL + d // 2) // d)
