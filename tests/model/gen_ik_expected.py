#!/usr/bin/env python3
"""Expected knee and foot positions of two-bone chains, by the law of cosines in double.

Writes ik_expected.inc: rows {root[16], target[3], upper, lower, bend, knee[3], foot[3]}.
The root is a random rigid frame; the chain bends in the plane of the root's turned x
and y axes (the y axis after the turn about z towards the target). Reaches sweep from
just above |upper - lower| to past upper + lower, where the chain lies straight.
Run from this folder: python3 gen_ik_expected.py
"""
import math
import random


def quat_matrix(q):
    x, y, z, w = q
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
            [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
            [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]


def apply(r, v):
    return [sum(r[i][j] * v[j] for j in range(3)) for i in range(3)]


def transpose(r):
    return [[r[j][i] for j in range(3)] for i in range(3)]


def fmt(v):
    s = "%.9g" % v
    return s + ("f" if ("." in s or "e" in s) else ".0f")


def main():
    rng = random.Random(106)
    rows = []
    for i in range(48):
        while True:
            q = [rng.uniform(-1, 1) for _ in range(4)]
            n = math.sqrt(sum(c * c for c in q))
            if n > 0.1:
                break
        q = [c / n for c in q]
        r = quat_matrix(q)
        o = [rng.uniform(-20, 20) for _ in range(3)]
        a = rng.uniform(0.5, 2.0)
        b = rng.uniform(0.5, 2.0)
        low = abs(a - b) + 0.05
        reach = low + (a + b + 0.4 - low) * i / 47.0
        while True:
            d = [rng.uniform(-1, 1) for _ in range(3)]
            n = math.sqrt(sum(c * c for c in d))
            if n > 0.1:
                break
        local = [c / n * reach for c in d]
        target = [o[k] + apply(r, local)[k] for k in range(3)]
        bend = i % 2
        phi = math.atan2(local[1], local[0])
        u = [c / reach for c in apply(r, local)]
        v = apply(r, [-math.sin(phi), math.cos(phi), 0.0])
        if reach >= a + b:
            knee = [o[k] + a * u[k] for k in range(3)]
            foot = [o[k] + (a + b) * u[k] for k in range(3)]
        else:
            alpha = math.acos((a * a + reach * reach - b * b) / (2 * a * reach))
            side = -1.0 if bend else 1.0  # bend set: the knee turns away by -alpha
            knee = [o[k] + a * (math.cos(alpha) * u[k] + side * math.sin(alpha) * v[k]) for k in range(3)]
            foot = target
        root = [r[0][0], r[1][0], r[2][0], 0.0, r[0][1], r[1][1], r[2][1], 0.0,
                r[0][2], r[1][2], r[2][2], 0.0, o[0], o[1], o[2], 1.0]
        rows.append(root + target + [a, b, float(bend)] + knee + foot)
    with open("ik_expected.inc", "w") as out:
        out.write("// Written by gen_ik_expected.py; do not edit.\n// clang-format off\n")
        out.write("constexpr float kIkRows[][28] = {\n")
        for row in rows:
            out.write("    {" + ", ".join(fmt(x) for x in row) + "},\n")
        out.write("};\n// clang-format on\n")


main()
