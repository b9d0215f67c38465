#!/usr/bin/env python3
"""Independent model of the scene curve text, from Python's struct alone.

  scene_curves_model.py IN    IN: the key run in hex, the value run in hex, then one scale a
                              line; prints per scale the curve text read from the runs in turn
"""
import struct
import sys


def shortest(value):
    bits = struct.pack("<f", value)
    text = ""
    for p in range(6, 10):
        text = "%.*g" % (p, value)
        if struct.pack("<f", float(text)) == bits:
            break
    return text


def counts(kind, n):
    return {0: 1 if n else 0, 0x2000: n + 1, 0x4000: n + 1, 0x6000: n + 1, 0x8000: 2 * n + 1,
            0xA000: 2 * n + 1, 0xC000: 3 * n + 1, 0xE000: 2 * n + 2}[kind]


def main():
    lines = open(sys.argv[1]).read().split("\n")
    keys, values = bytes.fromhex(lines[0]), bytes.fromhex(lines[1])
    k = v = 0
    for scale in (float(s) for s in lines[2:] if s):
        header = struct.unpack_from("<H", keys, k)[0]
        kind, n = header & 0xE000, header & 0x1FFF
        k += 2
        times = []
        if kind:
            times = [str(t) for t in struct.unpack_from("<%dH" % n, keys, k)]
            k += 2 * n
        out = []
        for x in struct.unpack_from("<%df" % counts(kind, n), values, v):
            y = struct.unpack("<f", struct.pack("<f", x * scale))[0]
            out.append(shortest(0.0 if y == 0 else y))
        v += 4 * counts(kind, n)
        print("(curve 0x%x (times%s) (values%s))" % (kind, "".join(" " + t for t in times),
                                                   "".join(" " + o for o in out)))


main()
