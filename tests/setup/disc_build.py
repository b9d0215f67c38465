#!/usr/bin/env python3
"""Made-up Xbox executables and disc images for the disc reader's tests.

Written from the formats alone (struct, little-endian), so that the C++ readers are checked
against a second, independent encoding:

  disc_build.py xbe OUT DESC.json          an executable from a description
  disc_build.py game-xbe OUT DESC.json     an executable holding the asset catalogue tables,
                                           and OUT.rows: the rows it holds, one a line
  disc_build.py image OUT DESC.json        an XDVDFS tree, at offset 0 or sparse at a partition
  disc_build.py folder OUT DESC.json       the same tree as a folder

XBE description: {"base", "title_id", "title" (text or list of UTF-16 units), "cert_va",
"table_va", "count", "size", "sections": [{"name", "va", "vsize", "raw", "rsize"}],
"bytes": [{"va", "hex"}], "file_bytes": [{"offset", "hex"}]}. Missing keys take a sane layout.

Tree description: {"offset", "size", "second_magic", "many": {"dirs", "files"}, "entries": [{"path" (text or list of
names), "hex" | "text" | "source" | "dir", "size", "sector", "attr"}], "loop_root"}.
"""
import json
import os
import struct
import sys

SECTOR = 2048
MAGIC = b"MICROSOFT*XBOX*MEDIA"

# ---------------------------------------------------------------- executable


def build_xbe(desc):
    base = desc.get("base", 0x10000)
    sections = desc.get("sections", [])
    count = desc.get("count", len(sections))
    table_off = desc.get("table_offset", 0x200)
    table_va = desc.get("table_va", (base + table_off) & 0xFFFFFFFF)
    cert_off = desc.get("cert_offset", 0x180)
    cert_va = desc.get("cert_va", (base + cert_off) & 0xFFFFFFFF)

    names_off = table_off + 56 * len(sections)
    name_bytes = bytearray()
    name_offsets = []
    for s in sections:
        name_offsets.append(names_off + len(name_bytes))
        name_bytes += s.get("name", "").encode("latin-1") + b"\0"
    end = names_off + len(name_bytes)
    for s in sections:
        if s.get("rsize", 0):
            end = max(end, s["raw"] + s["rsize"])
    size = desc.get("size", max(end, 512))
    out = bytearray(max(size, end))

    out[0:4] = desc.get("magic", "XBEH").encode("latin-1")
    struct.pack_into("<I", out, 0x104, base)
    struct.pack_into("<I", out, 0x118, cert_va)
    struct.pack_into("<I", out, 0x11C, count & 0xFFFFFFFF)
    struct.pack_into("<I", out, 0x120, table_va)

    title = desc.get("title", "Test")
    units = [ord(c) for c in title] if isinstance(title, str) else list(title)
    if cert_off + 92 <= len(out):
        struct.pack_into("<I", out, cert_off + 8, desc.get("title_id", 0x41420012))
        for i, u in enumerate(units[:40]):
            struct.pack_into("<H", out, cert_off + 12 + 2 * i, u)

    for i, s in enumerate(sections):
        h = table_off + 56 * i
        struct.pack_into("<IIIIII", out, h, s.get("flags", 0), s["va"], s["vsize"], s.get("raw", 0),
                         s.get("rsize", 0), (base + name_offsets[i]) & 0xFFFFFFFF)
    out[names_off:names_off + len(name_bytes)] = name_bytes

    for b in desc.get("bytes", []):
        data = bytes.fromhex(b["hex"])
        s = next(s for s in sections if s["va"] <= b["va"] < s["va"] + s["vsize"])
        at = s["raw"] + b["va"] - s["va"]
        out[at:at + len(data)] = data
    for b in desc.get("file_bytes", []):
        data = bytes.fromhex(b["hex"])
        out[b["offset"]:b["offset"] + len(data)] = data
    return bytes(out[:size])


# The catalogue tables of the supported release, at their fixed addresses.
BINLINK_TABLE = 0x1C3E98
ASSET_TABLE = 0x285D58
ASSET_END = 0x291200
ASSET_ROWS = (ASSET_END - ASSET_TABLE) // 24
DATA_VA = 0x1C0000
DATA_SIZE = 0xD2000
STRINGS_VA = 0x1C4000
VALUES_VA = 0x200000
RETAIL_SIZE = 5836800


def default_rows():
    rows = []
    for i in range(ASSET_ROWS):
        kind = i % 11
        path = "" if i % 97 == 5 else "d:\\media\\tex\\a%04d.tex" % i
        values = [] if i % 13 == 7 else [i, -i, 0x7FFFFFFF - i][: 2 if kind == 3 else 3]
        binlink = (i % 16) if i % 3 else -1
        rows.append({"path": path, "size": 16 + i, "kind": kind, "values": values,
                     "binlink": binlink, "offset": 0x10 * i})
    return rows


def build_game_xbe(desc):
    binlinks = desc.get("binlinks", ["d:\\media\\binlink\\c%02d.bin" % k for k in range(16)])
    rows = desc.get("rows", default_rows())
    strings = bytearray()
    strings_at = {}

    def string_va(text):
        if text not in strings_at:
            strings_at[text] = STRINGS_VA + len(strings)
            strings.extend(text.encode("latin-1") + b"\0")
        return strings_at[text]

    table = bytearray(16 * 8)
    for k, path in enumerate(binlinks):
        va = path if isinstance(path, int) else string_va(path)
        struct.pack_into("<I", table, 8 * k, va)
    values = bytearray()
    rows_bytes = bytearray()
    for r in rows:
        path_va = string_va(r["path"]) if r["path"] else 0
        values_va = 0
        if r["values"]:
            values_va = VALUES_VA + len(values)
            # Always three stored: a kind-3 row must stop reading after two.
            vs = list(r["values"]) + [0x5A5A5A5A] * (3 - len(r["values"]))
            values += struct.pack("<iii", *vs)
        rows_bytes += struct.pack("<IIIIiI", path_va, r["size"], r["kind"], values_va,
                                  r["binlink"], r["offset"])
    assert STRINGS_VA + len(strings) < VALUES_VA and VALUES_VA + len(values) < ASSET_TABLE
    xbe = dict(desc.get("xbe", {}))
    xbe.setdefault("sections", [{"name": ".data", "va": DATA_VA, "vsize": DATA_SIZE, "raw": 0x1000,
                                 "rsize": DATA_SIZE}])
    xbe.setdefault("size", RETAIL_SIZE)
    xbe["bytes"] = [{"va": BINLINK_TABLE, "hex": table.hex()},
                    {"va": STRINGS_VA, "hex": strings.hex()},
                    {"va": VALUES_VA, "hex": values.hex() or "00"},
                    {"va": ASSET_TABLE, "hex": rows_bytes.hex()}] + xbe.get("bytes", [])
    return build_xbe(xbe), rows


def row_line(r):
    # The line the reader's test prints for a record: the model of what must be read back.
    vs = ",".join(str(v) for v in r["values"])
    return "%s|%d|%d|%s|%d|%d" % (r["path"], r["size"], r["kind"], vs, r["binlink"], r["offset"])


# ---------------------------------------------------------------- file tree


def entry_data(e):
    if "hex" in e:
        return bytes.fromhex(e["hex"])
    if "text" in e:
        return e["text"].encode("latin-1")
    if "source" in e:
        with open(e["source"], "rb") as f:
            return f.read()
    return b""


def split_path(p):
    return list(p) if isinstance(p, list) else [n for n in p.split("/") if n]


def make_tree(desc):
    root = {"children": {}, "dir": True}
    entries = list(desc.get("entries", []))
    many = desc.get("many")
    if many:  # a large tree of empty files: {"dirs": d, "files": entries per folder, itself included}
        for d in range(many["dirs"]):
            entries += [{"path": "d%03d/f%05d" % (d, f)} for f in range(many["files"] - 1)]
    for e in entries:
        names = split_path(e["path"])
        node = root
        for n in names[:-1]:
            node = node["children"].setdefault(n, {"children": {}, "dir": True})
        leaf = node["children"].setdefault(names[-1], {"children": {}, "dir": bool(e.get("dir"))})
        leaf["entry"] = e
    return root


def dir_table(children, places, loop_root):
    """One directory table: the entries as a binary tree sorted by upper-cased name."""
    names = sorted(children, key=lambda n: n.encode("latin-1").upper())
    order = []  # (name, left index, right index), a balanced tree

    def place(lo, hi):
        if lo >= hi:
            return None
        mid = (lo + hi) // 2
        i = len(order)
        order.append([names[mid], None, None])
        order[i][1] = place(lo, mid)
        order[i][2] = place(mid + 1, hi)
        return i

    place(0, len(names))
    offsets = []
    at = 0
    for name, _, _ in order:
        length = (14 + len(name.encode("latin-1")) + 3) & ~3
        if at // SECTOR != (at + length - 1) // SECTOR:
            at = (at // SECTOR + 1) * SECTOR  # entries never straddle a sector
        offsets.append(at)
        at += length
    size = ((at + SECTOR - 1) // SECTOR) * SECTOR if order else 0
    table = bytearray(b"\xff" * size)
    for i, (name, left, right) in enumerate(order):
        node = children[name]
        e = node.get("entry", {})
        sector, length = places[id(node)]
        attr = e.get("attr", 0x10 if node["dir"] else 0x20)
        lo = offsets[left] // 4 if left is not None else 0
        ro = offsets[right] // 4 if right is not None else 0
        if loop_root and i == len(order) - 1:
            lo = 0  # points back at the root entry
        raw = name.encode("latin-1")
        struct.pack_into("<HHIIBB", table, offsets[i], lo, ro, sector, e.get("size", length), attr,
                         len(raw))
        table[offsets[i] + 14:offsets[i] + 14 + len(raw)] = raw
    return bytes(table)


def build_image(desc, out_path):
    offset = desc.get("offset", 0)
    root = make_tree(desc)
    places = {}
    blobs = []  # (sector, bytes)
    next_sector = [33]

    def table_size(children):
        return len(dir_table(children, {id(c): (0, 0) for c in all_nodes(children)}, False))

    def all_nodes(children):
        return list(children.values())

    def allocate(node):
        # Files and subtables first, so a table can name their sectors.
        for child in node["children"].values():
            if child["dir"]:
                allocate(child)
            else:
                data = entry_data(child.get("entry", {}))
                sector = child.get("entry", {}).get("sector", next_sector[0])
                places[id(child)] = (sector, len(data))
                if data:
                    blobs.append((sector, data))
                    next_sector[0] += (len(data) + SECTOR - 1) // SECTOR
        n = table_size(node["children"])
        sector = next_sector[0] if n else 0
        table = dir_table(node["children"], places, desc.get("loop_root") and node is root)
        if node.get("entry", {}).get("sector") is not None:
            sector = node["entry"]["sector"]
        places[id(node)] = (sector, len(table))
        if n:
            blobs.append((sector, table))
            next_sector[0] += n // SECTOR

    allocate(root)
    root_sector, root_size = places[id(root)]
    vd = bytearray(SECTOR)
    vd[0:20] = MAGIC
    struct.pack_into("<II", vd, 0x14, desc.get("root_sector", root_sector), desc.get("root_size", root_size))
    if desc.get("second_magic", True):
        vd[0x7EC:0x7EC + 20] = MAGIC
    with open(out_path, "wb") as f:
        f.write(bytes.fromhex(desc.get("head_hex", "")))
        f.seek(offset + 32 * SECTOR)
        f.write(vd)
        end = offset + 33 * SECTOR
        for sector, data in blobs:
            f.seek(offset + sector * SECTOR)
            f.write(data)
            end = max(end, offset + sector * SECTOR + len(data))
        f.truncate(desc.get("size", end))
    return root_sector, root_size


def build_folder(desc, out_path):
    for e in desc.get("entries", []):
        path = os.path.join(out_path, *split_path(e["path"]))
        if e.get("dir"):
            os.makedirs(path, exist_ok=True)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(entry_data(e))


def main(argv):
    what, out, desc_path = argv[1], argv[2], argv[3]
    with open(desc_path) as f:
        desc = json.load(f)
    if what == "xbe":
        with open(out, "wb") as f:
            f.write(build_xbe(desc))
    elif what == "game-xbe":
        data, rows = build_game_xbe(desc)
        with open(out, "wb") as f:
            f.write(data)
        with open(out + ".rows", "w", encoding="latin-1") as f:
            f.writelines(row_line(r) + "\n" for r in rows)
    elif what == "image":
        sector, size = build_image(desc, out)
        print(sector, size)
    elif what == "folder":
        build_folder(desc, out)
    else:
        raise SystemExit("unknown output " + what)


if __name__ == "__main__":
    main(sys.argv)
