#!/usr/bin/env python3
"""The versus area pick's highlighted-answer colour, as a model for the C++ rules. Reads one
tick a line; prints the 32-bit colour word in hexadecimal."""

import math
import sys

for line in sys.stdin:
    if line.strip():
        tick = int(line)
        f = abs((tick % 60) / 60 - 0.5) + 0.5
        word = (math.trunc(f) << 16) | math.trunc(255 * f) | (math.trunc(79 * f) << 8)
        print("%08x" % ((word - 0x15000) & 0xFFFFFFFF))
