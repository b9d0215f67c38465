#!/usr/bin/env python3
"""Expected float matrix results, from numpy in double.

Writes mat4_expected.inc: rows {a[16], b[16], p[3], b.a[16], inverse of a[16],
a.(p, 1) divided by w [3], the upper 3 x 3 of a times p [3]}, matrices column-major
(element 4c + r is row r of column c), inputs rounded to float first.
Run from this folder: python3 gen_mat4_expected.py
"""
import numpy as np

rng = np.random.default_rng(20261216)


def f32(values):
    return np.asarray(values, dtype=np.float32).astype(np.float64)


def column_major(m):
    return m.T.reshape(16)


def random_matrix(kind):
    if kind == "general":
        # Kept away from singular: a random matrix plus a strong diagonal.
        m = rng.uniform(-2.0, 2.0, (4, 4)) + np.diag(rng.choice([-1, 1], 4) * 4.0)
    elif kind == "projective":
        m = rng.uniform(-2.0, 2.0, (4, 4)) + np.eye(4) * 3.0
    else:
        # A rigid transform with a scale: what the scene mostly multiplies.
        q, _ = np.linalg.qr(rng.normal(size=(3, 3)))
        m = np.eye(4)
        m[:3, :3] = q @ np.diag(rng.uniform(0.5, 2.0, 3))
        m[:3, 3] = rng.uniform(-100.0, 100.0, 3)
    return f32(m)


def literal(v):
    text = "%.9g" % v
    if "." not in text and "e" not in text:
        text += ".0"
    return text + "f"


def fmt(values):
    return "{" + ", ".join(literal(v) for v in values) + "}"


rows = []
for i in range(24):
    kind = ["general", "projective", "affine"][i % 3]
    a = random_matrix(kind)
    b = random_matrix(["affine", "general", "projective"][i % 3])
    p = f32(rng.uniform(-10.0, 10.0, 3))
    product = b @ a
    inverse = np.linalg.inv(a)
    h = a @ np.append(p, 1.0)
    projected = h[:3] / h[3] if h[3] != 0 else h[:3]
    vector = a[:3, :3] @ p
    rows.append("    {%s,\n     %s,\n     %s,\n     %s,\n     %s,\n     %s,\n     %s}," % (
        fmt(column_major(a)), fmt(column_major(b)), fmt(p), fmt(column_major(product)),
        fmt(column_major(inverse)), fmt(projected), fmt(vector)))

with open("mat4_expected.inc", "w") as out:
    out.write("// Written by gen_mat4_expected.py from numpy; do not edit.\n")
    out.write("\n".join(rows) + "\n")
