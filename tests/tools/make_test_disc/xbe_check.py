#!/usr/bin/env python3
"""Reads a made-up default.xbe with struct alone and checks its form.

  xbe_check.py DEFAULT_XBE [GAME_FOLDER]

Checks the header ("XBEH", base 0x10000), the certificate (at 0x10200: title id and the
UTF-16LE title), the 56-byte section headers (raw ranges inside the file, no two
overlapping, the names), and reads the 16 container names at 0x1C3E98 and the 1,927 asset
rows at 0x285D58. With GAME_FOLDER, every contained asset must lie inside its container
file (Media/BinLink/NAME.bin) and every loose one must be a file of at least its size.
Prints "key TTTTTTTT:DDDDDDDDDDDDDDDD" (title id, FNV-1a 64 of the file), "size N",
"title T", one "section NAME VA VSIZE RAW RSIZE" line each, one "binlink NAME" line each
and "rows N used U". Exits 1 with the fault on standard error."""
import os
import struct
import sys

BINLINKS = 0x1C3E98
ASSETS = 0x285D58
ROWS = 1927
UNUSED = 0x7FFFFFFF


class Fault(Exception):
    pass


def fnv1a64(data):
    h = 0xcbf29ce484222325
    for b in data:
        h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return h


def cstring(data, at):
    end = data.index(b"\0", at)
    return data[at:end]


def main(argv):
    with open(argv[1], "rb") as f:
        data = f.read()
    out = []
    if data[:4] != b"XBEH":
        raise Fault("no XBEH magic")
    base, cert_va, count, table_va = struct.unpack_from("<I", data, 0x104)[0], \
        struct.unpack_from("<I", data, 0x118)[0], struct.unpack_from("<I", data, 0x11C)[0], \
        struct.unpack_from("<I", data, 0x120)[0]
    if base != 0x10000 or cert_va != 0x10200:
        raise Fault("base 0x%x, certificate 0x%x" % (base, cert_va))
    cert = cert_va - base
    title_id = struct.unpack_from("<I", data, cert + 8)[0]
    units = struct.unpack_from("<40H", data, cert + 12)
    title = "".join(chr(u) for u in units).split("\0")[0]
    sections = []
    for i in range(count):
        h = table_va - base + 56 * i
        flags, va, vsize, raw, rsize, name_va = struct.unpack_from("<6I", data, h)
        name = cstring(data, name_va - base).decode("latin-1")
        if raw + rsize > len(data) or raw < 0x1000 or rsize > vsize:
            raise Fault("section %s stores 0x%x..0x%x of a %d-byte file" % (name, raw, raw + rsize, len(data)))
        for other in sections:
            if raw < other[3] + other[4] and other[3] < raw + rsize:
                raise Fault("sections %s and %s overlap in the file" % (name, other[0]))
            if va < other[1] + other[2] and other[1] < va + vsize:
                raise Fault("sections %s and %s overlap in memory" % (name, other[0]))
        sections.append((name, va, vsize, raw, rsize))

    def at(va, size):
        for name, sva, vsize, raw, rsize in sections:
            if sva <= va < sva + vsize:
                if va - sva + size > rsize:
                    raise Fault("0x%x isn't stored" % va)
                return raw + va - sva
        raise Fault("0x%x is in no section" % va)

    def u32(va):
        return struct.unpack_from("<I", data, at(va, 4))[0]

    def text(va):
        if va == 0:
            return b""
        return cstring(data, at(va, 1))

    binlinks = []
    for k in range(16):
        path = text(u32(BINLINKS + 8 * k)).decode("latin-1")
        if not path.startswith("d:\\media\\binlink\\") or not path.endswith(".bin"):
            raise Fault("container path %r" % path)
        binlinks.append(path[len("d:\\media\\binlink\\"):-4])
    used = 0
    rows = []
    for i in range(ROWS):
        path_va, size, kind, values, binlink, offset = struct.unpack_from("<IIIIiI", data, at(ASSETS + 24 * i, 24))
        if kind == UNUSED:
            if (path_va, size, values, binlink, offset) != (0, 0, 0, -1, 0):
                raise Fault("unused row %d isn't empty" % i)
            continue
        used += 1
        rows.append((i, text(path_va).decode("latin-1"), size, binlink, offset))
    if len(argv) > 2:
        for i, path, size, binlink, offset in rows:
            if binlink >= 0:
                container = os.path.join(argv[2], "Media", "BinLink", binlinks[binlink] + ".bin")
                if offset + size > os.path.getsize(container):
                    raise Fault("row %d runs past %s" % (i, container))
            else:
                parts = path[3:].split("\\")
                loose = os.path.join(argv[2], *[p[0].upper() + p[1:] if p.lower() != "binlink" else "BinLink"
                                                for p in parts[:-1]], parts[-1])
                if os.path.getsize(loose) < size:
                    raise Fault("row %d is larger than %s" % (i, loose))
    out.append("key %08X:%016X" % (title_id, fnv1a64(data)))
    out.append("size %d" % len(data))
    out.append("title " + title)
    out += ["section %s 0x%x 0x%x 0x%x 0x%x" % s for s in sections]
    out += ["binlink " + b for b in binlinks]
    out.append("rows %d used %d" % (ROWS, used))
    print("\n".join(out))


if __name__ == "__main__":
    try:
        main(sys.argv)
    except Fault as e:
        sys.stderr.write("xbe_check: %s\n" % e)
        sys.exit(1)
