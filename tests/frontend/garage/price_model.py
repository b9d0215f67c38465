"""An independent model of the shops' whole-number prices over linear price curves.

Reads lines "base at_max negative from to" on standard input and prints, per line,
"p(from) p(to) change": p is base + (|t| / 99) * at_max, times the negative factor below
tune 0, kept within 0..1e8, rounded to single precision and cut toward zero; the change
crosses tune 0 as p(from) + p(to) - 2 p(0), else it is |p(to) - p(from)|.
"""
import struct
import sys


def single(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def price(base, at_max, negative, tune):
    s = 1.0 if tune >= 0 else float(negative)
    v = base + (abs(tune) / 99.0) * at_max * s
    v = min(max(single(v), 0.0), 1e8)
    return int(v)


for line in sys.stdin:
    base, at_max, negative, a, b = line.split()
    base, at_max, negative, a, b = float(base), float(at_max), int(negative), int(a), int(b)
    pa = price(base, at_max, negative, a)
    pb = price(base, at_max, negative, b)
    p0 = price(base, at_max, negative, 0)
    change = pa + pb - 2 * p0 if a * b < 0 else abs(pb - pa)
    print(pa, pb, change)
