#!/usr/bin/env python3
"""The first random state of an emitter, h(serial) under the system seed, in Python's
unbounded integers cut to 32 bits after each step.

Usage: emitter_stream_seed.py SEED SERIAL...; prints one state per serial, in decimal.
"""
import sys

MASK = 0xFFFFFFFF


def h(serial, seed):
    x = (serial * 0x9E3779B9) & MASK
    x ^= seed
    x ^= x >> 16
    x = (x * 0x7FEB352D) & MASK
    x ^= x >> 15
    return x


seed = int(sys.argv[1])
for serial in sys.argv[2:]:
    print(h(int(serial), seed))
