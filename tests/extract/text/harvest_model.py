#!/usr/bin/env python3
"""Independent model of the loose-string harvest: the candidate walk over .rdata then .data,
the reference scan and the selection. Input lines: 'glyphs <hex codes...>' then
'section <name> <va hex> <bytes hex>'. Output: one line per kept string,
'<key> <byte length> <missing> <refs...>'."""
import struct
import sys


def is_pair(lead, trail):
    return (0x81 <= lead <= 0x9F or 0xE0 <= lead <= 0xFC) and 0x40 <= trail <= 0xFC and trail != 0x7F


def candidates(va, raw, glyphs):
    out = []
    o = 0
    n = len(raw)
    while o < n:
        if raw[o] == 0 or o + 1 >= n:
            o += 4
            continue
        p = o
        ok = True
        while p + 1 < n and raw[p] != 0:
            if not is_pair(raw[p], raw[p + 1]):
                ok = False
                break
            p += 2
        if not ok or p >= n or raw[p] != 0 or p == o:
            o += 4
            continue
        body = raw[o:p]
        missing = sum(1 for i in range(0, len(body), 2) if (body[i] << 8 | body[i + 1]) not in glyphs)
        out.append({"address": va + o, "length": len(body), "missing": missing,
                    "clean": o == 0 or raw[o - 1] == 0, "refs": []})
        o = (p // 4) * 4 + 4
    return out


def main():
    glyphs = set()
    sections = []
    for line in open(sys.argv[1]):
        parts = line.split()
        if parts[0] == "glyphs":
            glyphs = {int(x, 16) for x in parts[1:]}
        else:
            sections.append((parts[1], int(parts[2], 16), bytes.fromhex(parts[3]) if len(parts) > 3 else b""))
    found = []
    for want in (".rdata", ".data"):
        for name, va, raw in sections:
            if name == want:
                found += candidates(va, raw, glyphs)
                break
    by_address = {}
    for c in found:
        by_address.setdefault(c["address"], c)
    for name, va, raw in sections:
        if name not in (".text", ".data", ".rdata", "EVENTSEG") or len(raw) < 4:
            continue
        step = 1 if name == ".text" else 4
        for p in range(0, len(raw) - 3, step):
            value = struct.unpack_from("<I", raw, p)[0]
            c = by_address.get(value)
            if c is None:
                continue
            if name == ".text" and c["length"] // 2 <= 2:
                before = raw[p - 1] if p > 0 else 0
                if before != 0x68 and not 0xB8 <= before <= 0xBF:
                    continue
            c["refs"].append("(%s 0x%x)" % ("code" if name == ".text" else "data", va + p))
    for c in found:
        chars = c["length"] // 2
        if c["refs"]:
            keep = c["missing"] == 0 or (chars > 3 and 4 * c["missing"] <= chars)
        else:
            keep = c["missing"] == 0 and chars > 2 and c["clean"]
        if keep:
            print(" ".join(["str.%06x" % c["address"], str(c["length"]), str(c["missing"])] + c["refs"]))


main()
