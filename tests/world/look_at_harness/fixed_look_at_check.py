#!/usr/bin/env python3
"""An independent model of the HUD's 16.16 look-at in Python's big integers.

Usage: fixed_look_at_check.py HARNESS COUNT
Runs the worked examples through the model, then feeds COUNT random cases (and the edge
cases below) to the harness and compares every one of the twelve values.
"""
import math
import random
import subprocess
import sys

SEEDS = [math.isqrt((i + 1) << 22) + 1 for i in range(1024)]
U64 = (1 << 64) - 1


def s32(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v >= 1 << 31 else v


def s64(v):
    v &= U64
    return v - (1 << 64) if v >= 1 << 63 else v


def clz64(g):
    return 64 - g.bit_length()


def normalize(v, g):
    v = list(v)
    z = clz64(g)
    if 64 - z <= 61:
        k = z - 2
        g = (g << (k & ~1)) & U64
        v = [c << (k >> 1) for c in v]
        z = clz64(g)
    s = (55 - z) & ~1
    i = g >> s
    d = ((SEEDS[i] << (s >> 1)) >> 11) + 1
    n = (g // d + d) >> 1
    while n < d:
        d = n
        n = (g // d + d) >> 1
    if d < ((g - d * d) & U64):
        d += 1
    out = []
    for c in v:
        q = abs(c) * 65536 // d  # truncation towards zero, on the magnitude
        r = abs(c) * 65536 - q * d
        if r >= d - r:
            q += 1
        q = -q if c < 0 else q
        out.append(max(-(1 << 31), min((1 << 31) - 1, q)))
    return out


def unit(v):
    g = sum(c * c for c in v)
    assert g < 1 << 64
    return normalize(v, g) if g else [0, 0, 0]


def downscale(c):
    m = abs(c[0]) | abs(c[1]) | abs(c[2])
    b = m.bit_length()
    if b <= 30:
        return list(c)
    t = b - 30
    return [(x + (1 << (t - 1))) >> t if x >= 0 else -(((1 << (t - 1)) - x) >> t) for x in c]


def cross(a, b):
    # The 64-bit products and differences wrap, as the two's-complement code does.
    return [s64(a[1] * b[2] - a[2] * b[1]), s64(a[2] * b[0] - a[0] * b[2]), s64(a[0] * b[1] - a[1] * b[0])]


def round16(x):
    return (x + 0x8000) >> 16 if x >= 0 else -((0x8000 - x) >> 16)


def look_at(eye, target, up):
    d = [s32(t - e) for t, e in zip(target, eye)]
    f = unit(d)
    r = unit(downscale(cross(up, d)))
    u = unit(downscale(cross(d, r)))
    lim = (1 << 31) - 1
    t = [max(-lim, min(lim, -round16(sum(a * e for a, e in zip(axis, eye))))) for axis in (r, u, f)]
    return [r[0], u[0], f[0], r[1], u[1], f[1], r[2], u[2], f[2]] + t


ONE = 65536


def worked_examples():
    cases = [
        (((0, 0, 0), (0, 0, 10 * ONE), (0, ONE, 0)), [ONE, 0, 0, 0, ONE, 0, 0, 0, ONE, 0, 0, 0]),
        (((ONE, 2 * ONE, 3 * ONE), (ONE, 2 * ONE, 13 * ONE), (0, ONE, 0)),
         [ONE, 0, 0, 0, ONE, 0, 0, 0, ONE, -65536, -131072, -196608]),
        (((0, 0, 0), (3 * ONE, 0, 4 * ONE), (0, ONE, 0)),
         [52429, 0, 39322, 0, ONE, 0, -39322, 0, 52429, 0, 0, 0]),
        (((0, 0, 0), (ONE, ONE, ONE), (0, ONE, 0)),
         [46341, -26755, 37837, 0, 53510, 37837, -46341, -26755, 37837, 0, 0, 0]),
        (((5, 6, 7), (5, 6, 7), (0, ONE, 0)), [0] * 12),
    ]
    for (eye, target, up), want in cases:
        got = look_at(eye, target, up)
        if got != want:
            sys.exit('model: worked example %r gives %r, not %r' % ((eye, target, up), got, want))
    # Up along the view: no right and no up, the forward axis and its translation stay.
    got = look_at((ONE, 0, 0), (ONE, 0, 5 * ONE), (0, 0, ONE))
    if got[0::3][:3] != [0, 0, 0] or got[1::3][:3] != [0, 0, 0] or got[8] != ONE or got[11] != 0:
        sys.exit('model: parallel up gives %r' % got)
    # The square root: 2^32 has the root 65536 exactly.
    if normalize([ONE, 0, 0], 1 << 32) != [ONE, 0, 0]:
        sys.exit('model: 2^32')


def random_cases(count):
    rng = random.Random(12113)
    full = lambda: rng.randint(-(1 << 31), (1 << 31) - 1)
    near = lambda: rng.randint(-(200 * ONE), 200 * ONE)
    small = lambda: rng.randint(-64, 64)
    cases = []
    for n in range(count):
        kind = n % 5
        if kind == 0:
            v = [full() for _ in range(9)]
        elif kind == 1:
            v = [near() for _ in range(6)] + [0, ONE, 0]
        elif kind == 2:
            v = [near() for _ in range(6)] + [near() for _ in range(3)]
        elif kind == 3:
            v = [small() for _ in range(9)]
        else:
            v = [near() for _ in range(6)] + [full() for _ in range(3)]
        cases.append(v)
    # Edges: the range's ends, a difference that wraps, up parallel to the view.
    m, M = -(1 << 31), (1 << 31) - 1
    cases += [[m, m, m, M, M, M, M, M, M], [M, 0, 0, m, 0, 0, 0, ONE, 0], [0, 0, 0, 0, 0, 0, 0, ONE, 0],
              [0, 0, 0, 0, 5 * ONE, 0, 0, ONE, 0], [m, m, m, m, m, m, m, m, m], [1, 2, 3, 4, 5, 6, m, m, m]]
    return cases


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    worked_examples()
    cases = random_cases(int(sys.argv[2]))
    text = ''.join(' '.join(str(x) for x in c) + '\n' for c in cases)
    run = subprocess.run([sys.argv[1]], input=text, capture_output=True, text=True, check=True)
    lines = run.stdout.splitlines()
    if len(lines) != len(cases):
        sys.exit('harness: %d lines for %d cases' % (len(lines), len(cases)))
    bad = 0
    for c, line in zip(cases, lines):
        got = [int(x) for x in line.split()]
        want = look_at(c[0:3], c[3:6], c[6:9])
        if got != want:
            bad += 1
            if bad <= 5:
                print('case %r: harness %r, model %r' % (c, got, want))
    if bad:
        sys.exit('%d of %d cases differ' % (bad, len(cases)))
    print('%d cases agree' % len(cases))


main()
