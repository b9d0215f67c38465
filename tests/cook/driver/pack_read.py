#!/usr/bin/env python3
"""Reads a cooked pack with Python's struct module alone, for the cook's tests.

Usage: pack_read.py PACK: prints
  header MAGIC VERSION ENTRIES SOURCES FILE_SIZE PLAN_HASH(hex)
  entry KIND ID NAME W0 W1 W2 W3 W4 DATA_OFFSET DATA_SIZE   (one per entry, in file order)
  source NAME SIZE MTIME_NS HASH(hex)                       (one per source, in file order)
A name is printed as "-" when empty. Exits 1 when a table or an entry's data lies outside
the file, or the header's file size is not the file's.

pack_read.py textures PACK... DATA: for each kind-1 entry of each pack, checks that its
payload is the size of its mip chain (format 1 BC1 in 8-byte blocks, 2 BC3 and 3 BC7 in
16-byte ones), decodes level 0 with Pillow and prints "texture NAME PSNR" against the picture
DATA/NAME (RGBA). Exits 1 on a size that does not match. The packs are read in one start:
Pillow and numpy take longer to load than a pack to check.
"""

import struct
import sys

HEADER = struct.Struct("<4sIIIQQQQQQ")  # 64 bytes
ENTRY = struct.Struct("<IiI5IQQ")  # 48 bytes
SOURCE = struct.Struct("<IIQqQ")  # 32 bytes


def name_at(blob, offset):
    if offset >= len(blob):
        return ""
    end = blob.find(b"\0", offset)
    return blob[offset:end if end >= 0 else len(blob)].decode("utf-8")


def read_pack(path):
    data = open(path, "rb").read()
    header = HEADER.unpack_from(data, 0)
    entry_at, blob_at, blob_size = header[4], header[6], header[7]
    blob = data[blob_at:blob_at + blob_size]
    entries = [ENTRY.unpack_from(data, entry_at + 48 * i) for i in range(header[2])]
    return data, blob, entries


def chain_bytes(fmt, width, height, levels):
    block = 8 if fmt == 1 else 16
    total = 0
    for _ in range(levels):
        total += ((width + 3) // 4) * ((height + 3) // 4) * block
        width, height = max(width >> 1, 1), max(height >> 1, 1)
    return total


def textures(pack, folder):
    import numpy as np
    from PIL import Image
    data, blob, entries = read_pack(pack)
    status = 0
    for kind, _, name, fmt, width, height, levels, _, offset, size in entries:
        if kind != 1:
            continue
        name = name_at(blob, name)
        if size != chain_bytes(fmt, width, height, levels):
            print("%s: %d bytes for format %d %dx%d with %d levels" % (name, size, fmt, width, height, levels),
                  file=sys.stderr)
            status = 1
            continue
        bw, bh = 4 * ((width + 3) // 4), 4 * ((height + 3) // 4)
        level = data[offset:offset + chain_bytes(fmt, width, height, 1)]
        decoded = Image.frombytes("RGBA", (bw, bh), level, "bcn", {1: 1, 2: 3, 3: 7}[fmt])
        got = np.asarray(decoded, np.float64)[:height, :width]
        want = np.asarray(Image.open(folder + "/" + name).convert("RGBA"), np.float64)
        mse = np.mean((got - want) ** 2)
        print("texture %s %.2f" % (name, 99.0 if mse == 0 else 10 * np.log10(255.0 ** 2 / mse)))
    return status


def main():
    if sys.argv[1] == "textures":
        folder = sys.argv[-1]
        return max([textures(pack, folder) for pack in sys.argv[2:-1]], default=0)
    data = open(sys.argv[1], "rb").read()
    assert HEADER.size == 64 and ENTRY.size == 48 and SOURCE.size == 32
    (magic, version, entries, sources, entry_at, source_at, blob_at, blob_size, file_size,
     plan_hash) = HEADER.unpack_from(data, 0)
    if file_size != len(data):
        print("file size %d in the header, %d on disk" % (file_size, len(data)), file=sys.stderr)
        return 1
    if entry_at + entries * 48 > len(data) or source_at + sources * 32 > len(data) or \
            blob_at + blob_size > len(data):
        print("a table lies outside the file", file=sys.stderr)
        return 1
    blob = data[blob_at:blob_at + blob_size]
    print("header %s %d %d %d %d %016x" % (magic.decode("ascii"), version, entries, sources, file_size,
                                          plan_hash))
    for i in range(entries):
        kind, ident, name, w0, w1, w2, w3, w4, offset, size = ENTRY.unpack_from(data, entry_at + 48 * i)
        if offset + size > len(data):
            print("entry %d lies outside the file" % i, file=sys.stderr)
            return 1
        print("entry %d %d %s %d %d %d %d %d %d %d" % (kind, ident, name_at(blob, name) or "-", w0, w1, w2,
                                                       w3, w4, offset, size))
    for i in range(sources):
        name, _, size, mtime, content = SOURCE.unpack_from(data, source_at + 32 * i)
        print("source %s %d %d %016x" % (name_at(blob, name) or "-", size, mtime, content))
    return 0


if __name__ == "__main__":
    sys.exit(main())
