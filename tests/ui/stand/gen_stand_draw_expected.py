#!/usr/bin/env python3
"""The stand's world matrices in double precision with numpy, column vectors, written as
column-major float arrays for stand_draw_test.cpp (stand_draw_expected.inc)."""
import numpy as np


def T(x, y, z):
    m = np.eye(4)
    m[:3, 3] = (x, y, z)
    return m


def S(x, y, z):
    return np.diag([x, y, z, 1.0])


def Rx(a):
    c, s = np.cos(a), np.sin(a)
    return np.array([[1, 0, 0, 0], [0, c, -s, 0], [0, s, c, 0], [0, 0, 0, 1]])


def Ry(a):
    c, s = np.cos(a), np.sin(a)
    return np.array([[c, 0, s, 0], [0, 1, 0, 0], [-s, 0, c, 0], [0, 0, 0, 1]])


def Rz(a):
    c, s = np.cos(a), np.sin(a)
    return np.array([[c, -s, 0, 0], [s, c, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]])


Z = S(1, 1, -1)
x, y, z, yaw = 1.0, 2.0, 3.0, 0.5
# The whole machine: moved to (x, y, -z) first, then turned by pi - yaw.
whole = Ry(np.pi - yaw) @ T(x, y, -z)
# Spread by the fixture's spread_a (value i is i / 100): the leg's group is values 6 to 11.
spread_leg = Z @ (T(x, y, z) @ Ry(yaw) @ T(0.06, 0.07, 0.08) @ Ry(0.10) @ S(1, 1, 1)) @ Z
# The single part at the fixture's part place 2 (12 .. 17), grown to 0.4 about y = 4.
single = Z @ (T(x, y, z) @ Ry(yaw) @ T(0, 4, 0) @ S(0.4, 0.4, 0.4) @ T(0, -4, 0) @ T(12, 13, 14) @ Rz(17) @
              Ry(16) @ Rx(15)) @ Z


def literal(v):
    text = "%.9g" % (v + 0.0)
    return text + ("f" if "." in text or "e" in text else ".0f")


def emit(name, m):
    values = ", ".join(literal(v) for v in m.T.reshape(-1))
    return "constexpr Mat4 %s = {%s};\n" % (name, values)


with open("stand_draw_expected.inc", "w") as f:
    f.write("// Written by gen_stand_draw_expected.py.\n")
    f.write(emit("kStandExpectedWhole", whole))
    f.write(emit("kStandExpectedSpreadLeg", spread_leg))
    f.write(emit("kStandExpectedSingle", single))
