#!/usr/bin/env python3
"""Expected bark random draws, from the bark choice's recurrence in exact arithmetic.

Writes bark_draws_expected.inc: the constants the bark choice tests compare with.
state' = state * 214013 + 2531011 (mod 2^32); draw = ((state' >> 16) & 0x7fff) / 32767.
Run from this folder: python3 gen_bark_draws_expected.py
"""
import struct


def step(s):
    return (s * 214013 + 2531011) & 0xFFFFFFFF


def draw(s):
    return struct.unpack("f", struct.pack("f", ((s >> 16) & 0x7FFF) / 32767.0))[0]


def after(seed, n):
    for _ in range(n):
        seed = step(seed)
    return seed


# The first state at or above 1000 whose next draw is exactly 0.
zero = 1000
while ((step(zero) >> 16) & 0x7FFF) != 0:
    zero += 1

rows = [
    ("kBarkDrawFirstFrom1", "%.9gf" % draw(step(1))),
    ("kBarkDrawSecondFrom1", "%.9gf" % draw(step(step(1)))),
    ("kBarkStateAfter1", "%du" % after(1, 1)),
    ("kBarkStateAfter2", "%du" % after(1, 2)),
    ("kBarkStateAfter3", "%du" % after(1, 3)),
    ("kBarkZeroDrawState", "%du" % zero),
]
with open("bark_draws_expected.inc", "w") as out:
    out.write("// Written by gen_bark_draws_expected.py.\n")
    for name, value in rows:
        out.write("constexpr auto %s = %s;\n" % (name, value))
