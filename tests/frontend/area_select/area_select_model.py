#!/usr/bin/env python3
"""An independent model of the area select's arithmetic, read from standard input:
  interp TIMES ; VALUES ; QUERIES    numpy.interp of key values at the query times
  loadout PARTS ; BUILD   a garage build as the 27 little-endian words of a loadout row,
                       in hex: PARTS are (part, tune) pairs by owned-part slot, BUILD the
                       build's body, leg, arms, backs, chip, ten options, colour, sticker
  fixed HEX            a float32 (as its bit pattern) to 16.16, halves away from zero
  map AREA X Z         a stage point on the area's map picture
  node KIND SEGMENTS LINKS... ; POINTS...   a route (points as 16.16 integers)
  walk CADENCE UPDATES X Y Z ROUTE    a placed walker on the routes given so far,
                       one line per update: x y z route segment
"""
import decimal
import struct
import sys

import numpy as np

F = np.float32
TRANSFORMS = [
    (1.0378720, 0.7853980, 167, 134, 228, 181),
    (1.3878720, 0.0, 232, 167, 0, 0),
    (0.7878720, 0.0, 226, 160, 0, 0),
]


def fixed(bits):
    value = struct.unpack('<f', struct.pack('<I', bits))[0]
    if value != value:
        return 0
    magnitude = decimal.Decimal(abs(value))
    if magnitude < decimal.Decimal(2) ** -33:
        return 0
    units = int((magnitude * 65536).quantize(decimal.Decimal(1), rounding=decimal.ROUND_HALF_UP))
    if value < 0:
        return max(-units, -2 ** 31)
    return min(units, 2 ** 31 - 1)


def loadout_row(parts, build):
    def part(slot):
        if 0 <= slot <= 254 and slot < len(parts):
            return parts[slot]
        return [-1, 0]

    words = [0]
    for slot in build[:7]:
        words += part(slot)
    colour, sticker = build[17], build[18]
    words += [colour, sticker]
    words += [part(slot)[0] for slot in build[7:17]]
    return struct.pack('<27h', *words).hex()


def map_point(area, x, z):
    scale, angle, ox, oy, cx, cy = [F(v) for v in TRANSFORMS[area]]
    u = F(x) * scale + ox - cx
    v = F(z) * scale + oy - cy
    c, s = np.cos(angle, dtype=F), np.sin(angle, dtype=F)
    return u * c + v * s + cx + F(234), -u * s + v * c + cy + F(73)


def point(node, i):
    pts = node['points']
    i = min(i, len(pts) - 1)
    return np.array([F(p) * F(1.0 / 65536) for p in pts[i]], dtype=F)


def bezier(node, segment, t):
    t = F(t)
    u = F(1) - t
    p = [point(node, 3 * segment + k) for k in range(4)]
    w = [u * u * u, F(3) * u * u * t, F(3) * u * t * t, t * t * t]
    return (w[0] * p[0] + w[1] * p[1] + w[2] * p[2] + w[3] * p[3]).astype(F)


def walk(nodes, cadence, updates, pos, route):
    speed = F(10) / F(cadence)
    pos = np.array(pos, dtype=F)
    target = point(nodes[route], 0)
    segment, progress = 0, F(0)
    out = []
    for _ in range(updates):
        node = nodes[route]
        d3 = target - pos
        d = np.sqrt(np.sum(d3 * d3, dtype=F), dtype=F)
        h = np.sqrt(d3[0] * d3[0] + d3[2] * d3[2], dtype=F)
        slow = node['kind'] == 7
        radius = F(2) if slow else F(6)
        if d < radius or (h < radius and abs(d3[1]) > F(3)):
            progress = F(progress + (F(0.05) if slow else F(0.2)))
            if progress < F(1):
                target = bezier(node, segment, progress)
            elif segment + 1 < node['segments']:
                progress, segment = F(0), segment + 1
                target = point(node, 3 * segment)
            elif node['links']:
                # the test's routes lead on to one route each
                route, segment, progress = node['links'][0], 0, F(0)
                target = point(nodes[route], 0)
        d3 = target - pos
        d = np.sqrt(np.sum(d3 * d3, dtype=F), dtype=F)
        if d > 0:
            pos = (pos + (d3 / d) * speed).astype(F)
        out.append('%.6f %.6f %.6f %d %d' % (pos[0], pos[1], pos[2], route, segment))
    return out


def main():
    nodes = []
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == 'interp':
            times, values, queries = [[float(v) for v in part.split()] for part in line[len('interp'):].split(';')]
            print(' '.join('%.6f' % v for v in np.interp(queries, times, values)))
        elif words[0] == 'loadout':
            parts_text, build_text = line[len('loadout'):].split(';')
            flat = [int(v) for v in parts_text.split()]
            parts = [flat[i:i + 2] for i in range(0, len(flat), 2)]
            build = [int(v) for v in build_text.split()]
            print(loadout_row(parts, build))
        elif words[0] == 'fixed':
            print(fixed(int(words[1], 16)))
        elif words[0] == 'map':
            x, y = map_point(int(words[1]), float(words[2]), float(words[3]))
            print('%.6f %.6f' % (x, y))
        elif words[0] == 'node':
            head, tail = line.split(';')
            h = head.split()[1:]
            flat = [int(v) for v in tail.split()]
            nodes.append({'kind': int(h[0]), 'segments': int(h[1]), 'links': [int(v) for v in h[2:]],
                          'points': [flat[i:i + 3] for i in range(0, len(flat), 3)]})
        elif words[0] == 'walk':
            cadence, updates = int(words[1]), int(words[2])
            pos = [float(v) for v in words[3:6]]
            print('\n'.join(walk(nodes, cadence, updates, pos, int(words[6]))))
        sys.stdout.flush()


if __name__ == '__main__':
    main()
