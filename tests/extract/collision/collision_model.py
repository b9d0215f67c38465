#!/usr/bin/env python3
"""An independent model of the collision grid file, on Python's struct and "%" formatting.

  collision_model.py grid SEED OUT          writes a random well-formed grid to OUT
  collision_model.py text IN ASSET LABEL W0 .. W10
                                            prints the text the family writes for IN
                                            (nothing and status 3 when it is refused)
"""

import random
import struct
import sys

HEADER = 20548
CELLS = 32 * 4 * 32
FLOOR_CELLS = 32 * 32


def g9(value):
    return "%.9g" % value


def u32(data, at):
    if at + 4 > len(data):
        return 0
    return struct.unpack_from("<I", data, at)[0]


def i32(data, at):
    if at + 4 > len(data):
        return 0
    return struct.unpack_from("<i", data, at)[0]


def f32(data, at):
    if at + 4 > len(data):
        return 0.0
    return struct.unpack_from("<f", data, at)[0]


def triangle_rows(data, at, count):
    out = []
    for row in range(count):
        base = at + 52 * row
        values = []
        for k in range(12):
            v = f32(data, base + 4 * k)
            if k % 3 == 2:
                v = 0.0 if v == 0 else -v
            values.append(g9(v))
        out.append("\n    (" + " ".join(values) + " " + str(i32(data, base + 48)) + ")")
    return "".join(out)


def index_runs(data, at, count):
    out = []
    for k in range(count):
        out.append(("\n    " if k % 32 == 0 else " ") + str(i32(data, at + 4 * k)))
    return "".join(out)


def grid_text(data, asset, label, words):
    if len(data) < HEADER or struct.unpack_from("<3i", data, 0) != (32, 4, 32):
        return None
    t, r = struct.unpack_from("<2I", data, 24)
    ft, fr = struct.unpack_from("<2I", data, 16424)
    if HEADER + 52 * t + 4 * r + 52 * ft + 4 * fr != len(data):
        return None
    cell = struct.unpack_from("<3f", data, 12)
    centre = struct.unpack_from("<3f", data, 20536)
    refs_at = HEADER + 52 * t
    floor_at = refs_at + 4 * r
    floor_refs_at = floor_at + 52 * ft
    lines = [
        ";; collision grid %d (%s), see tools/extract/collision\n" % (asset, label),
        "(collision-grid (asset %d)\n" % asset,
        "  (dims 32 4 32) (cell %s)\n" % " ".join(g9(v) for v in cell),
        "  (centre-original %s)  ; the grid's own frame: z not negated\n" % " ".join(g9(v) for v in centre),
        "  (surface-bits %s)  ; D_002056F8 by type %% 1000\n" % " ".join("0x%x" % w for w in words),
        "  (triangles  ; v0 v1 v2 normal (port frame), type" + triangle_rows(data, HEADER, t)
        + ("\n" if t == 0 else "") + ")\n",
        "  (cells  ; first ref of each [x][y][z] cell, -1 none" + index_runs(data, 32, CELLS) + ")\n",
        "  (refs  ; triangle indices, each cell's run ended by -1" + index_runs(data, refs_at, r)
        + ("\n" if r == 0 else "") + ")\n",
        "  (floor-triangles" + triangle_rows(data, floor_at, ft) + ")\n",
        "  (floor-cells  ; [x][z]" + index_runs(data, 16432, FLOOR_CELLS) + ")\n",
        "  (floor-refs" + index_runs(data, floor_refs_at, fr) + "))\n",
    ]
    return "".join(lines)


def random_float(rng):
    pick = rng.randrange(10)
    if pick == 0:
        return 0.0
    if pick == 1:
        return -0.0
    if pick == 2:
        return rng.uniform(-1e6, 1e6)
    if pick == 3:
        return rng.choice([1e-30, -3.5e20, 0.1, float("inf"), float("-inf")])
    return rng.randrange(-4000, 4000) / 8.0


def random_grid(seed):
    rng = random.Random(seed)
    t = rng.randrange(0, 5)
    r = rng.randrange(0, 40)
    ft = rng.randrange(0, 4)
    fr = rng.randrange(0, 20)
    out = bytearray(struct.pack("<3i3f2I", 32, 4, 32, random_float(rng), random_float(rng),
                                random_float(rng), t, r))
    out += struct.pack("<%di" % CELLS, *[rng.randrange(-1, 50) for _ in range(CELLS)])
    out += bytes(rng.randrange(256) for _ in range(8))
    out += struct.pack("<2I", ft, fr)
    out += struct.pack("<%di" % FLOOR_CELLS, *[rng.randrange(-1, 50) for _ in range(FLOOR_CELLS)])
    out += bytes(rng.randrange(256) for _ in range(8))
    out += struct.pack("<3f", random_float(rng), random_float(rng), random_float(rng))
    assert len(out) == HEADER
    # Triangles, their refs, then the floor's triangles and refs.
    for count, refs in ((t, r), (ft, fr)):
        for _ in range(count):
            out += struct.pack("<12fi", *[random_float(rng) for _ in range(12)],
                               rng.randrange(-2**31, 2**31))
        out += struct.pack("<%di" % refs, *[rng.randrange(-1, count + 1) for _ in range(refs)])
    return bytes(out)


def main():
    if sys.argv[1] == "grid":
        with open(sys.argv[3], "wb") as out:
            out.write(random_grid(int(sys.argv[2])))
        return 0
    with open(sys.argv[2], "rb") as source:
        data = source.read()
    text = grid_text(data, int(sys.argv[3]), sys.argv[4], [int(w, 0) for w in sys.argv[5:16]])
    if text is None:
        return 3
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
