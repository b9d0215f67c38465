#!/usr/bin/env python3
"""Expected rotations of matrices and rigid blends, from quaternions in Python's math (double).

Writes transform_blend_expected.inc:
- kQuatRows: {matrix[16], quaternion x, y, z, w}: a matrix made from a known unit
  quaternion, which quat_from_matrix must give back up to sign; rotations near half
  turns about each axis reach the branches without a positive trace.
- kBlendRows: {a[16], b[16], fraction, out[16]}: the shorter-arc normalised linear blend
  of the two quaternions and the linear blend of the translations.
Run from this folder: python3 gen_transform_blend_expected.py
"""
import math
import random


def matrix_of(q, t):
    x, y, z, w = q
    return [1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0.0,
            2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0.0,
            2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0.0,
            t[0], t[1], t[2], 1.0]


def axis_angle(axis, angle):
    n = math.sqrt(sum(a * a for a in axis))
    s = math.sin(angle / 2)
    return [axis[0] / n * s, axis[1] / n * s, axis[2] / n * s, math.cos(angle / 2)]


def random_quat(rng):
    while True:
        q = [rng.uniform(-1, 1) for _ in range(4)]
        n = math.sqrt(sum(c * c for c in q))
        if n > 0.1:
            return [c / n for c in q]


def f(v):
    return "%.9g" % v + ("f" if "." in "%.9g" % v or "e" in "%.9g" % v else ".0f")


def row(values):
    return "{" + ", ".join(f(v) for v in values) + "}"


def main():
    rng = random.Random(60)
    quats = []
    for axis in ([1, 0, 0], [0, 1, 0], [0, 0, 1], [1, 0.2, -0.1], [0.1, 1, 0.2], [-0.2, 0.1, 1]):
        quats.append(axis_angle(axis, 3.0))
    quats += [random_quat(rng) for _ in range(24)]
    quat_rows = []
    for q in quats:
        if q[3] < 0:
            q = [-c for c in q]
        quat_rows.append(row(matrix_of(q, [0, 0, 0]) + q))

    blend_rows = []
    for i in range(16):
        qa = random_quat(rng)
        qb = random_quat(rng)
        if i % 4 == 0:
            qb = [-c for c in qa]  # one rotation with opposite quaternions: no turn at all
            qb = [c + rng.uniform(-0.05, 0.05) for c in qb]
            n = math.sqrt(sum(c * c for c in qb))
            qb = [c / n for c in qb]
        ta = [rng.uniform(-50, 50) for _ in range(3)]
        tb = [rng.uniform(-50, 50) for _ in range(3)]
        frac = [0.0, 0.25, 0.5, 1.0, 1.5][i % 5]
        if sum(a * b for a, b in zip(qa, qb)) < 0:
            qc = [-c for c in qb]
        else:
            qc = qb
        q = [a + (b - a) * frac for a, b in zip(qa, qc)]
        n = math.sqrt(sum(c * c for c in q))
        q = [c / n for c in q]
        t = [a + (b - a) * frac for a, b in zip(ta, tb)]
        blend_rows.append(row(matrix_of(qa, ta) + matrix_of(qb, tb) + [frac] + matrix_of(q, t)))

    with open("transform_blend_expected.inc", "w") as out:
        out.write("// Written by gen_transform_blend_expected.py; do not edit.\n")
        out.write("// clang-format off\n")
        out.write("constexpr float kQuatRows[][20] = {\n")
        for r in quat_rows:
            out.write("    " + r + ",\n")
        out.write("};\n")
        out.write("constexpr float kBlendRows[][49] = {\n")
        for r in blend_rows:
            out.write("    " + r + ",\n")
        out.write("};\n")
        out.write("// clang-format on\n")


main()
