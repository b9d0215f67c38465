#!/usr/bin/env python3
"""Made-up Xbox executables and disc images for the disc reader's tests.

Written from the formats alone (struct, little-endian), so that the C++ readers are checked
against a second, independent encoding:

  disc_build.py xbe OUT DESC.json          an executable from a description
  disc_build.py game-xbe OUT DESC.json     an executable holding the asset catalogue tables,
                                           and OUT.rows: the rows it holds, one a line
  disc_build.py image OUT DESC.json        an XDVDFS tree, at offset 0 or sparse at a partition
  disc_build.py folder OUT DESC.json       the same tree as a folder
  disc_build.py talk-xbe OUT DESC.json     an executable with .text, .data and EVENTSEG holding a
                                           minimal command array for each of the 110 talk states

XBE description: {"base", "title_id", "title" (text or list of UTF-16 units), "cert_va",
"table_va", "count", "size", "sections": [{"name", "va", "vsize", "raw", "rsize"}],
"bytes": [{"va", "hex"}], "words": [{"va", "values"}] (32-bit words), "glyph_strings": [{"va",
"codes", "end"}] (16-bit codes, then 0xFFFF unless end is false), "commands": [{"va", "records"}]
(records of up to 13 words, the rest 0), "file_bytes": [{"offset", "hex"}]}. Missing keys take a
sane layout.

Talk description: the XBE keys, and "skip" (talk states left out), "text_size" (bytes of
.text), "extra_sections" (appended after EVENTSEG).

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
    for b in pokes(desc):
        data = bytes.fromhex(b["hex"])
        s = next(s for s in sections if s["va"] <= b["va"] < s["va"] + s["vsize"])
        at = s["raw"] + b["va"] - s["va"]
        out[at:at + len(data)] = data
    for b in desc.get("file_bytes", []):
        data = bytes.fromhex(b["hex"])
        out[b["offset"]:b["offset"] + len(data)] = data
    return bytes(out[:size])


def glyph_string_hex(codes, end=True):
    """An event-text string: 16-bit codes, then the end code 0xFFFF."""
    codes = list(codes) + ([0xFFFF] if end else [])
    return struct.pack("<%dH" % len(codes), *codes).hex()


def commands_hex(records):
    """Event-script records of 13 words (52 bytes), missing words 0."""
    out = bytearray()
    for r in records:
        words = (list(r) + [0] * 13)[:13]
        out += struct.pack("<13I", *[w & 0xFFFFFFFF for w in words])
    return out.hex()


def pokes(desc):
    """The word, glyph-string and command pokes of a description, as {"va", "hex"}."""
    out = []
    for w in desc.get("words", []):
        out.append({"va": w["va"], "hex": struct.pack("<%dI" % len(w["values"]),
                                                      *[v & 0xFFFFFFFF for v in w["values"]]).hex()})
    for g in desc.get("glyph_strings", []):
        out.append({"va": g["va"], "hex": glyph_string_hex(g["codes"], g.get("end", True))})
    for c in desc.get("commands", []):
        out.append({"va": c["va"], "hex": commands_hex(c["records"])})
    return out


# ---------------------------------------------------------------- event segment

EVENTSEG_VA = 0xD4D000
EVENTSEG_END = 0xEC6000
TALK_DATA_VA = 0x1B0000
TALK_DATA_END = 0x410000
TALK_TEXT_VA = 0x11000

# The story conversation of each talk state 0x30 to 0x9D.
TALK_STATE_ARRAYS = [
    0xDB4918, 0xDB9548, 0xDBBA70, 0xE19580, 0xE1DDA8, 0xE22A78, 0xE27680, 0xE2CD20, 0xE31080, 0xE35448,
    0xE398D0, 0xE3DF00, 0xE3FF78, 0xE41778, 0xE44C00, 0xE459E0, 0xE47BC0, 0xD4D180, 0xD506D0, 0xD53D08,
    0xD57108, 0xD5B650, 0xD61D10, 0xD64CC0, 0xD67668, 0xD6CA58, 0xD6E098, 0xDD0FB8, 0xDD6458, 0xDDD950,
    0xDE7228, 0xDEC090, 0xDF04A0, 0xDF4E48, 0xDFC400, 0xE03A00, 0xE07DF0, 0xE0A650, 0xE0E800, 0xE10F40,
    0xE11F30, 0xE14990, 0xE57388, 0xE5B0C0, 0xE62990, 0xE66DA8, 0xE69640, 0xE6CBB0, 0xE6FF40, 0xE70FC8,
    0xE724A0, 0xE77F20, 0xE7E108, 0xE80D28, 0xE85758, 0xE8B480, 0xE8F5E8, 0xEA5BE8, 0xEA7AA0, 0xEA8E00,
    0xEAA840, 0xEAD498, 0xEBF100, 0xEC0520, 0xEC1538, 0xEC3378, 0xEAF828, 0xEB1938, 0xEB34C0, 0xEB4A00,
    0xEA01C0, 0xEA2008, 0xEA3CE0, 0xE93340, 0xE95E68, 0xE98AF0, 0xEB6218, 0xEB9A68, 0xEBCF48, 0xE9C2F8,
    0xE9ECD0, 0xD82470, 0xD86798, 0xD8A828, 0xD8DD88, 0xDA86E0, 0xDABD20, 0xDCA8B0, 0xDCE148, 0xE49F10,
    0xE4D840, 0xDA0748, 0xDA4188, 0xDC2338, 0xDC6600, 0xDAE0D8, 0xDB19C8, 0xD99958, 0xD9DA58, 0xD72098,
    0xD76E00, 0xD7ADF8, 0xD7F308, 0xD90178, 0xD94D50, 0xE90F68, 0xE546D0, 0xE510E8, 0xE4E9C0, 0xEC4D90,
]


def eventseg_section(raw):
    return {"name": "EVENTSEG", "va": EVENTSEG_VA, "vsize": EVENTSEG_END - EVENTSEG_VA, "raw": raw,
            "rsize": EVENTSEG_END - EVENTSEG_VA}


def minimal_talk(va, codes):
    """A text command, its end, and the text's string right after them."""
    text = va + 2 * 52
    return [{"va": va, "records": [[1, text], [13]]}], [{"va": text, "codes": codes}]


def build_talk_xbe(desc):
    text_size = desc.get("text_size", 0x1000)
    text_raw = 0x1000
    data_raw = text_raw + text_size
    events_raw = data_raw + (TALK_DATA_END - TALK_DATA_VA)
    sections = [{"name": ".text", "va": TALK_TEXT_VA, "vsize": text_size, "raw": text_raw, "rsize": text_size},
                {"name": ".data", "va": TALK_DATA_VA, "vsize": TALK_DATA_END - TALK_DATA_VA, "raw": data_raw,
                 "rsize": TALK_DATA_END - TALK_DATA_VA},
                eventseg_section(events_raw)]
    end = events_raw + EVENTSEG_END - EVENTSEG_VA
    for extra in desc.get("extra_sections", []):
        extra = dict(extra)
        extra.setdefault("raw", end)
        end = max(end, extra["raw"] + extra.get("rsize", 0))
        sections.append(extra)
    xbe = dict(desc)
    xbe["sections"] = sections
    commands, strings = [], []
    skip = set(desc.get("skip", []))
    for k, va in enumerate(TALK_STATE_ARRAYS):
        if 0x30 + k in skip:
            continue
        # A glyph, a line break and another glyph: never read as an opcode.
        c, g = minimal_talk(va, [k, 0xFFFE, k + 1])
        commands += c
        strings += g
    xbe["commands"] = commands + desc.get("commands", [])
    xbe["glyph_strings"] = strings + desc.get("glyph_strings", [])
    return build_xbe(xbe)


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
    elif what == "talk-xbe":
        with open(out, "wb") as f:
            f.write(build_talk_xbe(desc))
    elif what == "image":
        sector, size = build_image(desc, out)
        print(sector, size)
    elif what == "folder":
        build_folder(desc, out)
    else:
        raise SystemExit("unknown output " + what)


if __name__ == "__main__":
    main(sys.argv)
