#!/usr/bin/env python3
"""An independent model of the route-graph reader, on Python's struct and "%" formatting.

  nav_model.py FILE    prints the node text of the ENPT file, or "ERROR " and the reason
"""

import struct
import sys


def byte(data, at):
    return data[at] if at < len(data) else 0


def word(data, at):
    # A word not wholly in the file reads as 0.
    if at + 4 > len(data):
        return 0
    return sum(data[at + k] << (8 * k) for k in range(4))


def f32(data, at):
    return struct.unpack("<f", struct.pack("<I", word(data, at)))[0]


def g9(value):
    return "%.9g" % value


def point(data, at):
    x, y, z = f32(data, at), f32(data, at + 4), f32(data, at + 8)
    return "%s %s %s" % (g9(x), g9(y), g9(0.0 if z == 0 else -z))


def graph_text(data):
    if len(data) < 12 or data[:4] != b"ENPT":
        raise ValueError("no ENPT magic")
    count = data[11]
    offsets = [word(data, 12 + 4 * i) for i in range(count)]
    index = {}
    for i, offset in enumerate(offsets):
        index[offset] = i
    out = []
    for i, node in enumerate(offsets):
        links = byte(data, node + 3)
        if node + 12 + 4 * links > len(data):
            raise ValueError("node %d runs past the file" % i)
        spline = word(data, node + 8)
        if spline + 4 > len(data):
            raise ValueError("node %d runs past the file" % i)
        segments = word(data, spline)
        if spline + 16 + 36 * segments > len(data):
            raise ValueError("node %d's spline runs past the file" % i)
        out.append("\n  (node (index %d) (id %d %d) (kind %d)" % (i, data[node], data[node + 1], data[node + 2]))
        names = []
        for k in range(links):
            target = word(data, node + 12 + 4 * k)
            if target not in index:
                raise ValueError("node %d links to no node" % i)
            names.append(" %d" % index[target])
        out.append("\n    (links" + "".join(names) + ")")
        out.append("\n    (segments %d)" % segments)
        out.append("\n    (points")
        for k in range(3 * segments + 1):
            out.append(("\n      " if k % 3 == 0 else "  ") + point(data, spline + 4 + 12 * k))
        out.append("))")
    return "".join(out)


def main():
    with open(sys.argv[1], "rb") as source:
        data = source.read()
    try:
        sys.stdout.write(graph_text(data))
    except ValueError as error:
        sys.stdout.write("ERROR " + str(error))
    return 0


if __name__ == "__main__":
    sys.exit(main())
