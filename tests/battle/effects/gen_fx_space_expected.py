#!/usr/bin/env python3
"""Expected results of the effects' space operations, from numpy in double.

Writes fx_space_expected.inc:
  kFxMirrorCases: {m[16], S.m.S[16]} for affine float matrices, S = diag(1, 1, -1, 1);
  kFxFacingCases: {p[3], e[3], a, b, c, the facing matrix[16]}.
Matrices are column-major (element 4c + r is row r of column c), inputs rounded to float.
Run from this folder: python3 gen_fx_space_expected.py
"""
import numpy as np

rng = np.random.default_rng(20261216)
S = np.diag([1.0, 1.0, -1.0, 1.0])


def f32(values):
    return np.asarray(values, dtype=np.float32).astype(np.float64)


def column_major(m):
    return m.T.reshape(16)


def literal(v):
    text = "%.9g" % v
    if "." not in text and "e" not in text and "n" not in text:
        text += ".0"
    return text + "f"


def affine():
    q, _ = np.linalg.qr(rng.normal(size=(3, 3)))
    m = np.eye(4)
    m[:3, :3] = q @ np.diag(rng.uniform(0.5, 2.0, 3))
    m[:3, 3] = rng.uniform(-100.0, 100.0, 3)
    return f32(m)


def normalise(v):
    n = np.linalg.norm(v)
    return v if n == 0.0 else v / n


def facing(p, e, a, b, c):
    up = np.array([0.0, 1.0, 0.0])
    d = p - e
    side = np.cross(up, d)
    z = normalise(d)
    x = normalise(side)
    y = normalise(np.cross(d, side))
    m = np.eye(4)
    m[:3, 0] = x
    m[:3, 1] = y
    m[:3, 2] = z
    m[:3, 3] = p + a * x + b * y + c * z
    return m


def row(values):
    return "{" + ", ".join(literal(v) for v in values) + "}"


lines = ["// Written by gen_fx_space_expected.py; do not edit.", ""]
lines.append("constexpr float kFxMirrorCases[][32] = {")
mirrors = [np.eye(4)] + [affine() for _ in range(6)]
for m in mirrors:
    lines.append("    {" + ", ".join(literal(v) for v in column_major(m)) + ",")
    lines.append("     " + ", ".join(literal(v) for v in column_major(S @ m @ S)) + "},")
lines.append("};")
lines.append("")
lines.append("constexpr float kFxFacingCases[][25] = {")
cases = [
    (f32([0, 0, 10]), f32([0, 0, 0]), 0.0, 0.0, 0.0),
    (f32([3, 4, -5]), f32([1, 2, 3]), 0.0, 0.0, 0.0),
    (f32([3, 4, -5]), f32([1, 2, 3]), 0.5, -1.25, 2.0),
    # Straight above the eye: no level axis, so x and y stay zero.
    (f32([2, 9, 2]), f32([2, 1, 2]), 1.0, 1.0, 1.0),
]
for _ in range(4):
    p = f32(rng.uniform(-50.0, 50.0, 3))
    e = f32(rng.uniform(-50.0, 50.0, 3))
    cases.append((p, e, 0.0, 0.0, 0.0))
for p, e, a, b, c in cases:
    values = list(p) + list(e) + [a, b, c] + list(column_major(facing(p, e, a, b, c)))
    lines.append("    " + row(values) + ",")
lines.append("};")
open("fx_space_expected.inc", "w").write("\n".join(lines) + "\n")
