"""Checks the billboard vertices and their sort against a model of its own.

Usage: check_billboards.py DIR
DIR/billboards.txt: a line "view M0 .. M15 t" (column-major), then one line a billboard:
  "b PX PY PZ TX TY TZ HALF R G B A CELL FLAG KIND ANGLE"
DIR/vertices.bin: the vertices as drawn, 48-byte records of twelve little-endian floats.
DIR/keys.txt: one "DEPTH INDEX" a line; DIR/sorted.txt: the keys after the sort, the same way.
The model places each billboard as the drawing does (t between tail and position, camera space
through the view matrix, the anchor and streak rules), drops depths below 0 and orders the
rest by depth, largest first, ties in reverse list order: Python's stable sorted() of the
reversed list. Prints "ok" when every record matches within 1e-4.
"""
import math
import struct
import sys


def transform(m, p):
    x, y, z = p
    out = [m[0 + r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r] for r in range(4)]
    if out[3] != 0.0:
        return [out[0] / out[3], out[1] / out[3], out[2] / out[3]]
    return out[:3]


def model(view, t, billboards):
    n = min(len(billboards), 2440)
    out, segments = [], []
    anchor, scale, head, extra = [0.0, 0.0, 0.0], 1.0, [0.0, 0.0, 0.0], 0
    for b in billboards[:n]:
        pos, tail = b["pos"], b["tail"]
        kind = b["kind"]
        p = pos[:] if kind == 2 else [tail[i] + (pos[i] - tail[i]) * t for i in range(3)]
        a = b["angle"]
        while a > math.pi:
            a -= 2 * math.pi
        while a < -math.pi:
            a += 2 * math.pi
        m = b["half"]
        if kind == 2:
            p = [v * m for v in p]
        elif kind == 1:
            m *= 3.5
        cell = b["cell"]
        u, v = ((cell & 7) * 0.125, (cell >> 3) * 0.25) if 0 <= cell <= 21 else (0.0, 0.0)
        rest = [0.0 if b["flag"] else 1.0] + b["colour"] + [u, v, math.cos(a) * m, math.sin(a) * m]
        cam = transform(view, [p[0], p[1], -p[2]])
        if kind == 1:
            place = [cam[0], cam[1], cam[2] - 1.0]
            anchor = cam
            scale = 3.0 if cam[2] > 30 else 1.0 if cam[2] < 10 else 0.1 * cam[2]
        elif kind == 2:
            place = [anchor[i] + p[i] * scale for i in range(3)]
            rest[7] *= scale
            rest[8] *= scale
        elif kind in (3, 5):
            place = cam
            head = cam
        elif kind in (4, 6):
            place = cam
            count = 15 if kind == 4 else 3
            if extra + n + count <= 2439:
                step = [(cam[i] - head[i]) / count for i in range(3)]
                for k in range(1, count + 1):
                    q = head if k == count else [cam[i] - step[i] * k for i in range(3)]
                    segments.append(q + rest)
                extra += count
        elif kind == 9:
            place = [cam[0], cam[1], cam[2] - 2.0]
        else:
            place = cam
        out.append(place + rest)
    out += segments
    keyed = sorted(reversed(list(enumerate(out))), key=lambda e: -e[1][2])
    return [vert for _, vert in keyed if vert[2] >= 0.0]


def close(a, b):
    return abs(a - b) <= 1e-4 * max(1.0, abs(a), abs(b))


def main(folder):
    faults = []
    lines = open(folder + "/billboards.txt").read().split("\n")
    head = lines[0].split()
    view = [float(x) for x in head[1:17]]
    t = float(head[17])
    billboards = []
    for line in lines[1:]:
        f = line.split()
        if not f:
            continue
        v = [float(x) for x in f[1:]]
        billboards.append({"pos": v[0:3], "tail": v[3:6], "half": v[6], "colour": v[7:11], "cell": int(v[11]),
                           "flag": int(v[12]) != 0, "kind": int(v[13]), "angle": v[14]})
    data = open(folder + "/vertices.bin", "rb").read()
    if len(data) % 48 != 0:
        faults.append("vertex bytes %d not a multiple of 48" % len(data))
    drawn = [list(struct.unpack_from("<12f", data, o)) for o in range(0, len(data) - len(data) % 48, 48)]
    want = model(view, t, billboards)
    if len(drawn) != len(want):
        faults.append("%d vertices, the model has %d" % (len(drawn), len(want)))
    for i, (d, w) in enumerate(zip(drawn, want)):
        if not all(close(a, b) for a, b in zip(d, w)):
            faults.append("vertex %d: %s, the model has %s" % (i, d, w))
            if len(faults) > 10:
                break

    keys = [(float(a), int(b)) for a, b in (l.split() for l in open(folder + "/keys.txt") if l.strip())]
    got = [(float(a), int(b)) for a, b in (l.split() for l in open(folder + "/sorted.txt") if l.strip())]
    expect = sorted(reversed(keys), key=lambda k: -k[0])
    if got != expect:
        faults.append("sort differs at %d" % next(i for i, (a, b) in enumerate(zip(got, expect)) if a != b)
                      if len(got) == len(expect) else "sort gives %d keys of %d" % (len(got), len(expect)))
    for f in faults:
        print(f)
    if faults:
        return 1
    print("ok")
    return 0


sys.exit(main(sys.argv[1]))
