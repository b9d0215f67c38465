#!/usr/bin/python3
"""Expected sky craft positions on a two-segment route, from numpy in float32.

The route and the tick count are written here by hand; the model keeps its own t counter
(steps of 0.0015 while t + 0.0015 <= 1, else back to 0 and on to the next segment, which
wraps past the count value) and evaluates the cubic Bezier of the current segment at the t
before the step, with the control points taken from 16.16.

Writes sky_craft_expected.inc:
- kSkyRoute: the two segments' control points, 16.16.
- kSkyRows: {tick, segment after the tick, x, y, z} for the ticks listed.
Run from this folder: /usr/bin/python3 gen_sky_craft_expected.py
"""
import numpy as np

f32 = np.float32

ROUTE = [
    [[0, 0, 0], [10 << 16, 0, 0], [20 << 16, 5 << 16, 0], [30 << 16, 5 << 16, 10 << 16]],
    [[30 << 16, 5 << 16, 10 << 16], [40 << 16, 5 << 16, 20 << 16], [-(8 << 16), 2 << 16, 40 << 16],
     [-(3 << 16) - 32768, -(1 << 16), 5 << 16]],
]
COUNT = 1  # segments 0 and 1, then 0 again
TICKS = [1, 2, 3, 100, 333, 666, 667, 668, 669, 1000, 1333, 1334, 1335, 1336, 2000, 2668]


def bezier(points, t):
    p = np.array(points, dtype=np.float64).astype(f32) * f32(1.0 / 65536.0)
    u = f32(1) - t
    b = [u * u * u, f32(3) * t * u * u, f32(3) * t * t * u, t * t * t]
    return b[0] * p[0] + b[1] * p[1] + b[2] * p[2] + b[3] * p[3]


def main():
    t = f32(0)
    segment = 0
    rows = []
    wanted = set(TICKS)
    for tick in range(1, max(TICKS) + 1):
        s = min(segment, len(ROUTE) - 1)
        position = bezier(ROUTE[s], t)
        if t + f32(0.0015) <= f32(1):
            t = f32(t + f32(0.0015))
        else:
            t = f32(0)
            segment += 1
            if segment > COUNT:
                segment = 0
        if tick in wanted:
            rows.append((tick, segment, position))
    with open("sky_craft_expected.inc", "w") as out:
        out.write("// Written by gen_sky_craft_expected.py; do not edit.\n")
        out.write("constexpr std::int32_t kSkyRoute[2][4][3] = {\n")
        for seg in ROUTE:
            out.write("    {" + ", ".join("{%d, %d, %d}" % tuple(p) for p in seg) + "},\n")
        out.write("};\n")
        out.write("struct SkyRow {\n    int tick;\n    std::int32_t segment;\n    float position[3];\n};\n")
        out.write("constexpr SkyRow kSkyRows[] = {\n")
        for tick, segment, p in rows:
            out.write("    {%d, %d, {%.9ef, %.9ef, %.9ef}},\n" % (tick, segment, p[0], p[1], p[2]))
        out.write("};\n")


main()
