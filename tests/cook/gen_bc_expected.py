#!/usr/bin/env python3
"""Writes bc_expected.inc: expected values of the deterministic pieces of the block
encoders and decoders, from an independent model in exact integers. Run from this
folder."""

import random


def e5(x):
    return (x << 3) | (x >> 2)


def e6(x):
    return (x << 2) | (x >> 4)


def tdiv(a, b):
    """Integer division truncating towards zero, as C does."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def match_value(flavour, six, half, j, k):
    ej = e6(j) if six else e5(j)
    ek = e6(k) if six else e5(k)
    extra = 0
    if flavour == 1:
        if half:
            v = (256 * ek + 128 * (ej - ek) + tdiv(ej - ek, 4) + 128) >> 8 if six else ((j + k) * 33) >> 3
        else:
            v = (80 * ej + tdiv(ej - ek, 4) + 176 * ek + 128) >> 8 if six else (22 * j + 44 * k) >> 3
    elif flavour == 2:
        v = (ej + ek + 1) >> 1 if half else (21 * ej + 43 * ek + 32) >> 6
    else:
        extra = abs(ej - ek) * 3 // 100
        if half:
            v = (ej + ek) >> 1
        elif flavour == 3:
            v = (ej + 2 * ek + 1) // 3
        else:
            v = (ej + 2 * ek) // 3
    return v, extra


def match_table(flavour, six, half):
    n = 64 if six else 32
    table = []
    for t in range(256):
        best = None
        entry = None
        for j in range(n):
            for k in range(n):
                v, extra = match_value(flavour, six, half, j, k)
                err = abs(v - t) + extra
                if best is None or err < best or (err == best and j == k):
                    best = err
                    entry = (k, j, min(err, 255))
        table.append(entry)
    return table


def pack(r, g, b):
    return (r << 11) | (g << 5) | b


def block_bytes(c0, c1, codes):
    return [c0 & 255, c0 >> 8, c1 & 255, c1 >> 8] + [(codes >> (8 * i)) & 255 for i in range(4)]


def solid(tables, r, g, b, three_allowed):
    third5, third6, half5, half6 = tables
    if three_allowed:
        half = half5[r][2] + half6[g][2] + half5[b][2]
        third = third5[r][2] + third6[g][2] + third5[b][2]
        if half < third:
            a = pack(half5[r][0], half6[g][0], half5[b][0])
            c = pack(half5[r][1], half6[g][1], half5[b][1])
            return block_bytes(min(a, c), max(a, c), 0xAAAAAAAA)
    f = pack(third5[r][0], third6[g][0], third5[b][0])
    s = pack(third5[r][1], third6[g][1], third5[b][1])
    if f == s:
        if f == 0:
            return block_bytes(1, 0, 0x55555555)
        return block_bytes(f, f - 1, 0)
    if f > s:
        return block_bytes(f, s, 0xAAAAAAAA)
    return block_bytes(s, f, 0xFFFFFFFF)


def bc4_fast(values):
    lo, hi = min(values), max(values)
    codes = [0] * 16
    if lo != hi:
        r = hi - lo
        for i, v in enumerate(values):
            t = 14 * (v - lo) + 4
            bucket = sum(1 for k in (1, 3, 5, 7, 9, 11, 13) if t >= k * r)
            codes[i] = [1, 7, 6, 5, 4, 3, 2, 0][bucket]
    bits = sum(c << (3 * i) for i, c in enumerate(codes))
    return [hi, lo] + [(bits >> (8 * i)) & 255 for i in range(6)]


def four_entries(c0, c1, flavour):
    """Palette entries for codes 2 and 3 of a four-colour block."""
    a = [c0 >> 11, (c0 >> 5) & 63, c0 & 31]
    b = [c1 >> 11, (c1 >> 5) & 63, c1 & 31]
    ea = [e5(a[0]), e6(a[1]), e5(a[2])]
    eb = [e5(b[0]), e6(b[1]), e5(b[2])]
    p1, p2 = [], []
    for ch in range(3):
        x, y = ea[ch], eb[ch]
        if flavour == 0:
            p1.append((2 * x + y) // 3)
            p2.append((x + 2 * y) // 3)
        elif flavour == 1:
            if ch == 1:
                p1.append(tdiv(176 * x + 80 * y + tdiv(y - x, 4) + 128, 256))
                p2.append(tdiv(176 * y + 80 * x + tdiv(x - y, 4) + 128, 256))
            else:
                p1.append((2 * a[ch] + b[ch]) * 22 // 8)
                p2.append((a[ch] + 2 * b[ch]) * 22 // 8)
        elif flavour == 2:
            p1.append((43 * x + 21 * y + 32) >> 6)
            p2.append((21 * x + 43 * y + 32) >> 6)
        else:
            p1.append((2 * x + y + 1) // 3)
            p2.append((x + 2 * y + 1) // 3)
    return ea, eb, p1, p2


def midpoint(c0, c1, flavour):
    a = [c0 >> 11, (c0 >> 5) & 63, c0 & 31]
    b = [c1 >> 11, (c1 >> 5) & 63, c1 & 31]
    ea = [e5(a[0]), e6(a[1]), e5(a[2])]
    eb = [e5(b[0]), e6(b[1]), e5(b[2])]
    m = []
    for ch in range(3):
        x, y = ea[ch], eb[ch]
        if flavour in (0, 3):
            m.append((x + y) // 2)
        elif flavour == 2:
            m.append((x + y + 1) >> 1)
        elif ch == 1:
            m.append(tdiv((y - x) * 128 + x * 256 + tdiv(y - x, 4) + 128, 256))
        else:
            m.append((a[ch] + b[ch]) * 33 // 8)
    return ea, eb, m


def palette(block, flavour):
    c0 = block[0] | (block[1] << 8)
    c1 = block[2] | (block[3] << 8)
    if c1 < c0:
        ea, eb, p1, p2 = four_entries(c0, c1, flavour)
        return ea + [255] + eb + [255] + p1 + [255] + p2 + [255]
    ea, eb, m = midpoint(c0, c1, flavour)
    return ea + [255] + eb + [255] + m + [255] + [0, 0, 0, 0]


def quantise(v, top):
    t = v * top + 128
    return (t + (t >> 8)) >> 8


def row(values):
    return "{" + ", ".join(str(v) for v in values) + "}"


def main():
    rng = random.Random(48)
    out = ["#pragma once", "// Generated by gen_bc_expected.py from an independent integer model. Do not edit.", ""]

    out.append("// Match tables by flavour: one-third 5-bit, one-third 6-bit, one-half 5-bit, "
               "one-half 6-bit; each entry first, second, error.")
    out.append("const std::uint8_t kExpectedMatch[4][4][256][3] = {")
    tables0 = None
    for flavour in range(4):
        tables = [match_table(flavour, False, False), match_table(flavour, True, False),
                  match_table(flavour, False, True), match_table(flavour, True, True)]
        if flavour == 0:
            tables0 = tables
        out.append("    {")
        for t in tables:
            out.append("        {" + ", ".join(row(e) for e in t) + "},")
        out.append("    },")
    out.append("};")
    out.append("")

    colours = [(0, 0, 0), (255, 255, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255), (128, 128, 128),
               (1, 2, 3), (4, 4, 4), (200, 100, 50), (17, 93, 211), (8, 4, 8), (254, 1, 127)]
    colours += [tuple(rng.randrange(256) for _ in range(3)) for _ in range(40)]
    out.append("// Solid blocks: R, G, B, then the four-colour block and the block with three-colour")
    out.append("// blocks allowed.")
    out.append("struct ExpectedSolid {")
    out.append("    std::uint8_t rgb[3];")
    out.append("    std::uint8_t four[8];")
    out.append("    std::uint8_t three[8];")
    out.append("};")
    out.append("const ExpectedSolid kExpectedSolid[] = {")
    for c in colours:
        out.append("    {%s, %s, %s}," % (row(c), row(solid(tables0, *c, False)), row(solid(tables0, *c, True))))
    out.append("};")
    out.append("")

    blocks = [[i * 17 for i in range(16)], [255 - i * 17 for i in range(16)], [i for i in range(16)],
              [100 + i * 3 for i in range(16)], [10, 200] * 8, [0, 255] * 8, [77] * 16, [0] * 16,
              [255] * 16, [5, 6] * 8, [0] * 15 + [1]]
    blocks += [[rng.randrange(256) for _ in range(16)] for _ in range(40)]
    for _ in range(20):
        lo = rng.randrange(256)
        hi = rng.randrange(lo, 256)
        blocks.append([rng.randrange(lo, hi + 1) for _ in range(16)])
    out.append("// Fast single-channel blocks: 16 values, then the block.")
    out.append("struct ExpectedBc4 {")
    out.append("    std::uint8_t values[16];")
    out.append("    std::uint8_t block[8];")
    out.append("};")
    out.append("const ExpectedBc4 kExpectedBc4Fast[] = {")
    for b in blocks:
        out.append("    {%s, %s}," % (row(b), row(bc4_fast(b))))
    out.append("};")
    out.append("")

    out.append("// BC1 palettes (RGBA, codes 0 to 3) by flavour 0 to 3 of blocks of both orders.")
    out.append("struct ExpectedPalette {")
    out.append("    std::uint8_t block[8];")
    out.append("    std::uint8_t palette[4][16];")
    out.append("};")
    out.append("const ExpectedPalette kExpectedPalettes[] = {")
    pal_blocks = [[0, 0, 0, 0, 0, 0, 0, 0], [255, 255, 0, 0, 0, 0, 0, 0], [0, 0, 255, 255, 0, 0, 0, 0],
                  [0x34, 0x12, 0x34, 0x12, 0, 0, 0, 0]]
    pal_blocks += [[rng.randrange(256) for _ in range(8)] for _ in range(60)]
    for b in pal_blocks:
        pals = ", ".join(row(palette(b, f)) for f in range(4))
        out.append("    {%s, {%s}}," % (row(b), pals))
    out.append("};")
    out.append("")

    out.append("// Grey 8-bit values quantised to 5 and 6 bits.")
    out.append("const std::uint8_t kExpectedQuantise[256][2] = {")
    out.append("    " + ", ".join(row((quantise(v, 31), quantise(v, 63))) for v in range(256)))
    out.append("};")

    with open("bc_expected.inc", "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
