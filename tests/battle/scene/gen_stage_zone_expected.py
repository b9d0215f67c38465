#!/usr/bin/env python3
"""Expected area zones of stage positions, computed in numpy float32.

Writes stage_zone_expected.inc:
- kStageZoneRows: {selector, x, y, z, zone}: the boundaries of districts 1 and 2 and one
  float32 step either side of each, then a seeded sweep over every selector.
Run from this folder with Debian's python3 (numpy): /usr/bin/python3 gen_stage_zone_expected.py
"""
import random

import numpy as np

f = np.float32


def zone(selector, x, y, z):
    x, y, z = f(x), f(y), f(z)
    district = int(selector / 2)  # truncates toward zero
    if district == 1:
        dx = x - f(30.522)
        dz = f(-59.5941) - z
        r = np.sqrt(dx * dx + dz * dz, dtype=np.float32)
        if r < f(39.295):
            if y < f(-25):
                return 2
            return 1 if y >= f(-0.5) else 0
        if y > f(-2.5):
            return 1
        return 3 if y > f(-40) else 4
    if district == 2:
        if x <= f(-92):
            return 4 if x < f(-142) else 0
        if x < f(60.5) and z > f(-32) and z < f(32):
            if y < f(12):
                return 1
            return 2 if y < f(23) else 3
        return 0
    return 0


def around(v):
    v = f(v)
    return [np.nextafter(v, f(-np.inf)), v, np.nextafter(v, f(np.inf))]


def hexf(v):
    return float(f(v)).hex() + "f"


rows = []
cx, cz = f(30.522), f(-59.5941)
# District 1: the pit's levels inside it, the street levels outside, and its rim.
for y in [-25, -0.5] + [f(-30)]:
    for yy in around(y):
        rows.append((3, cx, yy, cz))
for y in (-2.5, -40):
    for yy in around(y):
        rows.append((2, f(200), yy, f(0)))
rim = cx + f(39.295)
for x in around(rim):
    for y in (f(0), f(-10), f(-30), f(-50)):
        rows.append((3, x, y, cz))
# District 2: the far end, the outside and the hall with its decks.
for x in around(-92) + around(-142):
    rows.append((4, x, f(0), f(0)))
for x in around(60.5):
    rows.append((5, x, f(0), f(0)))
for z in around(32) + around(-32):
    rows.append((4, f(0), f(0), z))
for y in around(12) + around(23):
    rows.append((5, f(0), y, f(0)))
rows.append((5, f(0), f(23), f(0)))
rows.append((4, f(-150), f(0), f(0)))
# A seeded sweep, the negative selectors among them.
rng = random.Random(61)
for _ in range(240):
    s = rng.randint(-3, 9)
    rows.append((s, f(rng.uniform(-200, 150)), f(rng.uniform(-60, 40)), f(rng.uniform(-120, 60))))

with open("stage_zone_expected.inc", "w") as out:
    out.write("// Written by gen_stage_zone_expected.py; do not edit.\n// clang-format off\n")
    out.write("struct StageZoneRow {\n    int selector;\n    float x, y, z;\n    int zone;\n};\n")
    out.write("constexpr StageZoneRow kStageZoneRows[] = {\n")
    for s, x, y, z in rows:
        out.write("    {%d, %s, %s, %s, %d},\n" % (s, hexf(x), hexf(y), hexf(z), zone(s, x, y, z)))
    out.write("};\n// clang-format on\n")
