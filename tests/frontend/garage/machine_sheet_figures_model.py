#!/usr/bin/env python3
"""The machine sheet screen's speed and jump figures in numpy float32, as a model for the C++
ones. Each input line: has_leg, then Q W B R as float32 bit patterns in hex, the leg tune, the
leg's speed and jump as bit patterns. Each output line: speed A, speed B and jump as bit
patterns."""

import struct
import sys

import numpy as np

f32 = np.float32


def from_bits(text):
    return f32(struct.unpack("<f", struct.pack("<I", int(text, 16)))[0])


def to_bits(value):
    return "%08x" % struct.unpack("<I", struct.pack("<f", float(value)))[0]


def figures(has_leg, q, w, b, r, tune, speed, jump):
    if not has_leg:
        return f32(10), f32(20), f32(2.5)
    k = f32(1) - (f32(tune) / f32(99)) * f32(0.1)
    f = f32(1)
    g = f32(1)
    if w != f32(0):
        f = np.sqrt(b / w) * k
        g = np.sqrt(r / w) * k
        if w > q:
            # the power in double, rounded once to float32
            overload = f32(np.float64(q / w) ** 10)
            f = f * overload
            g = g * overload
    sb = speed * f
    j = jump * g
    sa = sb / f32(2)
    if sa < f32(10):
        sa = f32(10)
        sb = f32(20)
    elif sa > f32(1000):
        sa = f32(1000)
    elif sb < f32(20):
        sb = f32(20)
    if sb > f32(2000):
        sb = f32(2000)
    if j < f32(2.5):
        j = f32(2.5)
    if j > f32(100):
        j = f32(100)
    return sa, sb, j


def main():
    with np.errstate(all="ignore"):
        for line in sys.stdin:
            p = line.split()
            if not p:
                continue
            out = figures(p[0] == "1", from_bits(p[1]), from_bits(p[2]), from_bits(p[3]), from_bits(p[4]),
                          int(p[5]), from_bits(p[6]), from_bits(p[7]))
            print(" ".join(to_bits(v) for v in out))


main()
