#!/usr/bin/env python3
"""Lists an Xbox disc image's file system and checks its form, from the format alone.

  xdvdfs_list.py IMAGE [FOLDER]

Finds the game partition (at 0, 0x18300000, 0xFD90000 or 0x2080000), checks the volume
descriptor's two magics, walks every directory tree from its root entry and checks that
every entry stored in a table is reached, that no entry crosses a sector, that no name is
"." or "..", and that each tree is ordered by upper-cased name. Prints the partition offset,
then one line per entry: "dir PATH" or "file PATH SIZE". With FOLDER, every file must equal
the file at the same path under FOLDER byte for byte, and the folder must hold no others.
Exits 1 with the fault on standard error."""
import os
import struct
import sys

SECTOR = 2048
MAGIC = b"MICROSOFT*XBOX*MEDIA"
OFFSETS = [0, 0x18300000, 0xFD90000, 0x2080000]


class Fault(Exception):
    pass


def upper(name):
    return bytes(c - 32 if 97 <= c <= 122 else c for c in name)


def read_at(f, offset, size):
    f.seek(offset)
    data = f.read(size)
    if len(data) != size:
        raise Fault("short read of %d bytes at 0x%x" % (size, offset))
    return data


def entry_at(table, b):
    if b + 14 > len(table):
        raise Fault("entry at %d runs past its table" % b)
    left, right, sector, size, attr, length = struct.unpack_from("<HHIIBB", table, b)
    return left, right, sector, size, attr, length


def stored_entries(table):
    """Every entry as stored, table order: padding skips to the next sector."""
    found = []
    b = 0
    while b + 14 <= len(table):
        left, right = struct.unpack_from("<HH", table, b)
        if left == 0xFFFF and right == 0xFFFF:
            b = (b // SECTOR + 1) * SECTOR
            continue
        length = table[b + 13]
        if length == 0:
            raise Fault("entry at %d has an empty name" % b)
        found.append(b)
        b = (b + 14 + length + 3) & ~3
    return found


def walk(f, part, sector, size, parent, out, depth=0):
    if size == 0:
        return
    if depth > 32:
        raise Fault("directories nested too deep at " + parent)
    if size % SECTOR:
        raise Fault("table of %r is %d bytes, not whole sectors" % (parent, size))
    table = read_at(f, part + sector * SECTOR, size)
    reached = {}

    def visit(offset, lo, hi, level):
        b = offset * 4
        if b in reached:
            raise Fault("entry at %d of %r reached twice" % (b, parent))
        left, right, sec, n, attr, length = entry_at(table, b)
        name = table[b + 14:b + 14 + length]
        if len(name) != length:
            raise Fault("name at %d of %r runs past its table" % (b, parent))
        if b // SECTOR != (b + 14 + length - 1) // SECTOR:
            raise Fault("entry %r of %r crosses a sector" % (name, parent))
        if b % 4:
            raise Fault("entry %r not 4-byte aligned" % name)
        if name in (b".", b"..") or b"/" in name:
            raise Fault("entry named %r in %r" % (name, parent))
        key = upper(name)
        if (lo is not None and key <= lo) or (hi is not None and key >= hi):
            raise Fault("entry %r of %r is out of the tree's name order" % (name, parent))
        reached[b] = (name, sec, n, attr, level)
        if left not in (0, 0xFFFF):
            visit(left, lo, key, level + 1)
        if right not in (0, 0xFFFF):
            visit(right, key, hi, level + 1)

    visit(0, None, None, 1)
    stored = stored_entries(table)
    if sorted(stored) != sorted(reached):
        raise Fault("table of %r stores entries its tree doesn't reach: %s" %
                    (parent, sorted(set(stored) - set(reached))))
    levels = max(v[4] for v in reached.values())
    if (1 << (levels - 1)) > len(reached):
        raise Fault("tree of %r is %d levels deep for %d entries" % (parent, levels, len(reached)))
    for b in sorted(reached, key=lambda b: upper(reached[b][0])):
        name, sec, n, attr, _ = reached[b]
        path = (parent + "/" if parent else "") + name.decode("latin-1")
        if attr & 0x10:
            out.append(("dir", path, sec, n))
            walk(f, part, sec, n, path, out, depth + 1)
        else:
            out.append(("file", path, sec, n))


def list_image(path):
    size = os.path.getsize(path)
    with open(path, "rb") as f:
        for part in OFFSETS:
            if size < part + 0x10800:
                continue
            vd = read_at(f, part + 32 * SECTOR, SECTOR)
            if vd[:20] != MAGIC:
                continue
            if vd[0x7EC:0x7EC + 20] != MAGIC:
                raise Fault("second magic missing")
            root_sector, root_size = struct.unpack_from("<II", vd, 0x14)
            out = []
            walk(f, part, root_sector, root_size, "", out)
            files = {}
            for kind, p, sec, n in out:
                if kind == "file":
                    if part + sec * SECTOR + n > size:
                        raise Fault(p + " runs past the image")
                    files[p] = read_at(f, part + sec * SECTOR, n)
            return part, out, files
    raise Fault("no volume descriptor")


def main(argv):
    try:
        part, out, files = list_image(argv[1])
        print("partition 0x%x" % part)
        for kind, p, sec, n in out:
            print("dir " + p if kind == "dir" else "file %s %d" % (p, n))
        if len(argv) > 2:
            on_disk = {}
            for base, _, names in os.walk(argv[2]):
                for name in names:
                    full = os.path.join(base, name)
                    on_disk[os.path.relpath(full, argv[2]).replace(os.sep, "/")] = full
            if sorted(on_disk) != sorted(files):
                raise Fault("the folder holds %s, the image %s" % (sorted(on_disk), sorted(files)))
            for p, data in files.items():
                with open(on_disk[p], "rb") as g:
                    if g.read() != data:
                        raise Fault(p + " differs from the folder's copy")
    except Fault as e:
        sys.stderr.write("xdvdfs_list: %s\n" % e)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
