#!/usr/bin/env python3
"""Expected dance root sums and root matrices, from numpy in double precision.

Writes dance_pose_expected.inc:
- kDancePoseChannels: the channels of one made-up dance (part, node, component): root
  channels, two of them on the same component, and a leg channel the sums must ignore.
- kDancePoseValues: its frame-major values, (kDancePoseTicks + 1) frames.
- kDancePoseBase: the base matrix (column-major).
- kDancePoseRows: {time, frame position, six sums, root matrix[16]}: the position is
  fmod(fmod(t, ticks) + ticks, ticks), each sum adds every root channel of that component
  linearly between frames m and m + 1, and the matrix is
  base @ T(sums 3..5) @ Rz(sum 2) @ Rx(sum 0) @ Ry(sum 1) for column vectors.
Run from this folder: python3 gen_dance_pose_expected.py
"""
import math

import numpy as np

TICKS = 6
CHANNELS = [(3, 0, 1), (3, 0, 3), (0, 4, 1), (3, 0, 1), (3, 0, 0), (3, 0, 2), (3, 0, 4), (3, 0, 5)]
TIMES = [0.0, 0.5, 1.25, 2.75, 5.5, 5.999, 6.0, 7.5, -0.25, -3.5, -13.0, 100.125]


def rot(axis, a):
    c, s = math.cos(a), math.sin(a)
    m = np.identity(4)
    i, j = {"x": (1, 2), "y": (2, 0), "z": (0, 1)}[axis]
    m[i, i] = c
    m[i, j] = -s
    m[j, i] = s
    m[j, j] = c
    return m


def translation(x, y, z):
    m = np.identity(4)
    m[0:3, 3] = [x, y, z]
    return m


def f(v):
    text = "%.9g" % v
    return text + ("f" if "." in text or "e" in text else ".0f")


def row(values):
    return "{" + ", ".join(f(v) for v in values) + "}"


def column_major(m):
    return [m[r, c] for c in range(4) for r in range(4)]


def main():
    rng = np.random.default_rng(115)
    values = np.round(rng.uniform(-1.5, 1.5, size=(TICKS + 1, len(CHANNELS))), 3).astype(np.float32)
    base = translation(1.0, -2.0, 3.5) @ rot("y", 0.7)
    rows = []
    for t in TIMES:
        pos = math.fmod(math.fmod(t, TICKS) + TICKS, TICKS)
        m = int(pos)
        n = m + 1 if m < TICKS else TICKS
        sums = [0.0] * 6
        for c, (part, _, comp) in enumerate(CHANNELS):
            if part != 3:
                continue
            vm, vn = float(values[m, c]), float(values[n, c])
            sums[comp] += vm + (vn - vm) * (pos - m)
        root = base @ translation(sums[3], sums[4], sums[5]) @ rot("z", sums[2]) @ rot("x", sums[0]) @ rot("y", sums[1])
        rows.append(row([t, pos] + sums + column_major(root)))
    with open("dance_pose_expected.inc", "w") as out:
        out.write("// Written by gen_dance_pose_expected.py; do not edit.\n// clang-format off\n")
        out.write("constexpr int kDancePoseTicks = %d;\n" % TICKS)
        out.write("constexpr int kDancePoseChannels[][3] = {%s};\n"
                  % ", ".join("{%d, %d, %d}" % c for c in CHANNELS))
        out.write("constexpr float kDancePoseValues[] = {\n")
        for frame in values:
            out.write("    %s,\n" % ", ".join(f(float(v)) for v in frame))
        out.write("};\n")
        out.write("constexpr float kDancePoseBase[16] = %s;\n" % row(column_major(base)))
        out.write("constexpr float kDancePoseRows[][24] = {\n")
        for r in rows:
            out.write("    %s,\n" % r)
        out.write("};\n// clang-format on\n")


if __name__ == "__main__":
    main()
