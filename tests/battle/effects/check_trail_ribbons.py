#!/usr/bin/env python3
"""Checks the trail ribbons' vertex bytes against a numpy model of the strip.

Usage: check_trail_ribbons.py FOLDER. FOLDER holds inputs.txt (the eye, the blend factor, the
template's vertex count and each drawn trail's fields) and, for each trail k, trail_k.bin (the
bytes handed to the renderer) and template.bin (the template vertices). Vertices are decoded
with struct as 36-byte records (3 floats, 12 bytes, 4 colour bytes, 2 floats). Every position
and alpha is recomputed here in double. Exit status 0 when all match.
"""
import math
import struct
import sys

import numpy as np

VERTEX = struct.Struct("<3f12s4B2f")


def decode(data):
    assert len(data) % VERTEX.size == 0, len(data)
    return [VERTEX.unpack_from(data, i) for i in range(0, len(data), VERTEX.size)]


def read_inputs(path):
    head = {}
    trails = []
    for line in open(path):
        parts = line.split()
        if not parts:
            continue
        if parts[0] == "trail":
            trails.append({"index": int(parts[1])})
        elif parts[0] in ("points", "previous_head", "params", "eye"):
            target = head if parts[0] == "eye" else trails[-1]
            target[parts[0]] = np.array([float(v) for v in parts[1:]], dtype=np.float64)
        elif parts[0] in ("count", "hold", "fade_age"):
            trails[-1][parts[0]] = int(parts[1])
        else:
            head[parts[0]] = float(parts[1])
    return head, trails


def normalize(v):
    n = np.linalg.norm(v)
    return v if n == 0 else v / n


def side(p, eye, s, previous):
    e = p[s] - eye
    g = p[s] - p[min(s + 1, 32)]
    if previous >= 0 and np.linalg.norm(g) < 0.1:
        g = p[previous] - p[s]
    return normalize(np.cross(e, g))


def expected(trail, eye, t, quads):
    p = trail["points"].reshape(33, 3).copy()
    prev = trail["previous_head"]
    h = prev + (p[0] - prev) * t
    hold = trail["hold"]
    for i in range(0, min(32 - hold, 32) + 1):
        p[i] = h
    c = trail["count"]
    n = max(c, 1)
    w0, w1, a0, a1 = trail["params"]
    dw = (w0 - c * w1 / 33.0) / n
    da = (a0 - a1) / n
    fade = (30.0 - trail["fade_age"]) / 30.0
    out = {}
    for s in range(min(quads, 32)):
        if s < 32 - hold:
            for k in range(4):
                out[4 * s + k] = (p[0], 0, False)
            continue
        s0 = side(p, eye, s, s - 1 if s > 0 else -1)
        s1 = s0 if s + 1 == quads else side(p, eye, s + 1, s)
        ws = wn = a_s = an = 0.0
        if s <= c - 1:
            ws, a_s = w0 - s * dw, a0 - s * da
            if s < c - 1:
                wn, an = w0 - (s + 1) * dw, a0 - (s + 1) * da
        alpha_s = max(0, min(255, math.trunc(a_s * fade)))
        alpha_n = max(0, min(255, math.trunc(an * fade)))
        out[4 * s] = (p[s] + s0 * ws, alpha_s, True)
        out[4 * s + 1] = (p[s] - s0 * ws, alpha_s, True)
        out[4 * s + 2] = (p[s + 1] + s1 * wn, alpha_n, True)
        out[4 * s + 3] = (p[s + 1] - s1 * wn, alpha_n, True)
    return out


def main():
    folder = sys.argv[1]
    head, trails = read_inputs(folder + "/inputs.txt")
    eye = head["eye"]
    t = head["t"]
    template = decode(open(folder + "/template.bin", "rb").read())
    quads = len(template) // 4
    faults = []
    for trail in trails:
        got = decode(open(f"{folder}/trail_{trail['index']}.bin", "rb").read())
        if len(got) != len(template):
            faults.append(f"trail {trail['index']}: {len(got)} vertices, not {len(template)}")
            continue
        want = expected(trail, eye, t, quads)
        for i, vertex in enumerate(got):
            x, y, z, middle, r, g, b, a, u, v = vertex
            tx, ty, tz, tmiddle, tr, tg, tb, ta, tu, tv = template[i]
            if middle != tmiddle or (u, v) != (tu, tv):
                faults.append(f"trail {trail['index']} vertex {i}: the template's bytes changed")
            if i not in want:
                if vertex != template[i]:
                    faults.append(f"trail {trail['index']} vertex {i}: past the strip but changed")
                continue
            position, alpha, lit = want[i]
            stored = np.array([x, y, -z])
            if not np.allclose(stored, position, atol=2e-5):
                faults.append(f"trail {trail['index']} vertex {i}: at {stored}, not {position}")
            white = 255 if lit else 0
            if (r, g, b) != (white, white, white) or abs(a - alpha) > 1:
                faults.append(f"trail {trail['index']} vertex {i}: colour {(r, g, b, a)}, alpha {alpha}")
    for fault in faults[:20]:
        print(fault)
    print(f"trail ribbons: {len(trails)} trails checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
