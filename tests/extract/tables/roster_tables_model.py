#!/usr/bin/env python3
"""Independent model of the seven roster table files, from Python's struct and cp932 codec.

  roster_tables_model.py SEED OUT   fills the roster arrays with random values, points their
                                    names at random Shift-JIS strings, and writes OUT/xbe.json
                                    (a description for the disc builder), OUT/map.txt (the
                                    codes the strings use, code and code point in hex), the
                                    expected OUT/<file>.sexp, OUT/manifest.txt (one entry a
                                    line) and OUT/roster.txt (what the game's roster reader
                                    should take from the files, one record a line, texts as
                                    UTF-8 hex or - when empty)
"""
import os
import json
import random
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from table_texts_model import single_characters  # noqa: E402

LOADOUTS, LOADOUT_SIZE, LOADOUT_ROWS = 0x19F920, 60, 1190
OPPONENTS, OPPONENT_SIZE, OPPONENT_ROWS = 0x1B1008, 8, 1187
BARKS, BARK_SIZE, BARK_ROWS = 0x1B3520, 140, 67
IDENTITIES, IDENTITY_SIZE, IDENTITY_ROWS = 0x1C5AF8, 16, 990
KINDS, KIND_ROWS = 0x1C98D8, 17
PILOTS, PILOT_SIZE, PILOT_ROWS = 0x1C9920, 28, 1060
NO_TEAM = 0x206E20
TEAMS, TEAM_ROWS = 0x20C1F0, 84

BASE = LOADOUTS
END = TEAMS + 4 * TEAM_ROWS
STRINGS = END + 0x10
STRING_AREA = 0x3000


def quote(text):
    out = '"'
    for c in text:
        out += {"\t": "\\t", "\n": "\\n", "\r": "\\r", '"': '\\"', "\\": "\\\\"}.get(c, c)
    return out + '"'


def wrap(head, fields, comment=""):
    # The 100-column test counts the UTF-8 bytes of the row text.
    text = ("(" + head).encode("utf-8")
    start = 0
    for f in fields:
        field = f.encode("utf-8")
        if len(text) - start + 1 + len(field) > 100:
            text += b"\n "
            start = len(text) - 1
        text += b" " + field
    text += b")"
    if comment:
        text += b" ; " + comment.encode("utf-8")
    return text.decode("utf-8")


class Image:
    def __init__(self, data, strings):
        self.data = data
        self.strings = strings

    def u8(self, va):
        return self.data[va - BASE]

    def i8(self, va):
        return struct.unpack_from("<b", self.data, va - BASE)[0]

    def i16(self, va):
        return struct.unpack_from("<h", self.data, va - BASE)[0]

    def u32(self, va):
        return struct.unpack_from("<I", self.data, va - BASE)[0]

    def i32(self, va):
        return struct.unpack_from("<i", self.data, va - BASE)[0]

    def text(self, address):
        return "" if address == 0 else self.strings[address]

    def field(self, address):
        return "nil" if address == 0 else quote(self.strings[address])


def part(image, key, at):
    return "(%s %d %d)" % (key, image.i16(at), image.i8(at + 2))


def identity_name(image, index):
    if not 0 <= index < IDENTITY_ROWS:
        return ""
    return image.text(image.u32(IDENTITIES + IDENTITY_SIZE * index))


def pilot_note(image, pilot):
    if not 0 <= pilot < PILOT_ROWS:
        return ""
    record = PILOTS + PILOT_SIZE * pilot
    name = identity_name(image, image.i16(record))
    gantrek = identity_name(image, image.i16(record + 2))
    if not name and not gantrek:
        return ""
    return name + " / " + gantrek


def loadout_rows(image):
    rows = []
    for i in range(LOADOUT_ROWS):
        r = LOADOUTS + LOADOUT_SIZE * i
        weapon = "(weapon %s %s %s %s)" % (part(image, "arm_a", r + 10), part(image, "arm_b", r + 14),
                                           part(image, "back_a", r + 18), part(image, "back_b", r + 22))
        options = " ".join(str(image.i16(r + 34 + 2 * k)) for k in range(10))
        rows.append(wrap("gantrek", [
            "(id %d)" % i, "(name %s)" % image.field(image.u32(r + 56)), "(unused_00 %d)" % image.i16(r),
            part(image, "body", r + 2), part(image, "leg", r + 6), weapon, part(image, "chip", r + 26),
            "(color %d)" % image.i16(r + 30), "(sticker %d)" % image.i16(r + 32), "(option %s)" % options]))
    return rows


def opponent_rows(image):
    rows = []
    for i in range(OPPONENT_ROWS):
        r = OPPONENTS + OPPONENT_SIZE * i
        pilot = image.i16(r)
        rows.append(wrap("opponent", ["(id %d)" % i, "(pilot %d)" % pilot, "(loadout %d)" % image.i16(r + 2),
                                      "(ai_profile %d)" % image.i16(r + 4), "(level %d)" % image.i16(r + 6)],
                         pilot_note(image, pilot)))
    return rows


def pilot_rows(image):
    rows = []
    for i in range(PILOT_ROWS):
        r = PILOTS + PILOT_SIZE * i
        base, at_mid, at_max = struct.unpack_from("<iii", image.data, r + 8 - BASE)
        mid, negative = struct.unpack_from("<bb", image.data, r + 20 - BASE)
        rows.append(wrap("pilot", [
            "(id %d)" % i, "(identity %d)" % image.i16(r), "(gantrek_identity %d)" % image.i16(r + 2),
            "(team %d)" % image.i16(r + 4), "(unused_06 %d)" % image.i16(r + 6),
            "(destruction_value (curve %d %d %d %d %d))" % (base, at_mid, at_max, mid, negative),
            "(reaction %d)" % image.i16(r + 24), "(unused_1a %d)" % image.i16(r + 26)], pilot_note(image, i)))
    return rows


def kind_rows(image):
    return [wrap("identity_kind", ["(id %d)" % k, "(name %s)" % image.field(image.u32(KINDS + 4 * k))])
            for k in range(KIND_ROWS)]


def identity_rows(image):
    rows = []
    for i in range(IDENTITY_ROWS):
        r = IDENTITIES + IDENTITY_SIZE * i
        kind = image.i32(r + 12)
        label = image.text(image.u32(KINDS + 4 * kind)) if 0 <= kind < KIND_ROWS else ""
        rows.append(wrap("identity", [
            "(id %d)" % i, "(name %s)" % image.field(image.u32(r)), "(name_en %s)" % image.field(image.u32(r + 4)),
            "(sprite %d)" % image.i16(r + 8), "(unused_0a %d)" % image.i16(r + 10), "(kind %d)" % kind], label))
    return rows


def team_rows(image):
    rows = [wrap("team", ["(id -1)", "(name %s)" % image.field(image.u32(NO_TEAM))])]
    rows += [wrap("team", ["(id %d)" % i, "(name %s)" % image.field(image.u32(TEAMS + 4 * i))])
             for i in range(TEAM_ROWS)]
    return rows


def bark_rows(image):
    rows = []
    for i in range(BARK_ROWS):
        values = []
        for k in range(35):
            address = image.u32(BARKS + BARK_SIZE * i + 4 * k)
            values.append("nil" if address == 0 else "0x%x" % address)
        rows.append(wrap("reaction_profile", ["(id %d)" % i, "(barks %s)" % " ".join(values)]))
    return rows


TABLES = [
    ("gantreks", "rumble_gantrek_loadouts (BuildRecord)", LOADOUTS, LOADOUT_ROWS, [
        "a full build; every part is a row of its part table, -1 none; tunes -99..99",
        "(body id tune) (leg id tune) (chip id tune); weapon: (arm_a id tune) (arm_b ..) (back_a ..) (back_b ..)",
        "color and sticker: rows of colors.sexp and stickers.sexp; option: ten rows of options.sexp. unused_00 "
        "(+0x00): no reader read",
        "dealer and shop Gantreks and every opponent's build are rows here"], loadout_rows),
    ("opponents", "rumble_opponent_entries (OpponentEntry)", OPPONENTS, OPPONENT_ROWS, [
        "who fights: pilot (pilots.sexp), loadout (gantreks.sexp), ai_profile (row of ai_selection_profiles, "
        "ai.sexp), level (the tune applied to every part, -99..99)",
        "the note is the pilot's and the Gantrek's shown names"], opponent_rows),
    ("pilots", "rumble_pilot_records (PilotRecord)", PILOTS, PILOT_ROWS, [
        "identity and gantrek_identity: rows of identities.sexp; team: row of teams.sexp, -1 none (equal teams "
        "can't target each other)",
        "destruction_value: money for destroying this pilot by level, a curve (curve base at_mid at_max mid "
        "negative), units of 10 New Yen",
        "reaction: row of reaction_profiles.sexp (battle barks). unused_06, unused_1a (+0x06, +0x1A): no reader "
        "read"], pilot_rows),
    ("identity_kinds", "D_001C98D8 (char *)", KINDS, KIND_ROWS, [
        "labels matching IdentityRecord.f_0c's values (kind) (man, woman, CPU, the animals); no reader read"],
        kind_rows),
    ("identities", "rumble_identities (IdentityRecord)", IDENTITIES, IDENTITY_ROWS, [
        "name: shown name; name_en: the Latin spelling in most rows (a guess)",
        "sprite: render registry id of the picture (a pilot's portrait, a Gantrek's, a chip's art)",
        "unused_0a (+0x0A): no reader read, -1..27 (the range of the 28 portrait actors); kind (+0x0C): no reader "
        "read, a row of identity_kinds.sexp in every record"], identity_rows),
    ("teams", "rumble_team_names (char *)", TEAMS, TEAM_ROWS, [
        "the team a pilot flies for, by PilotRecord.team; 68..83 never fly",
        "team -1 reads the none name (D_00206E20)"], team_rows),
    ("reaction_profiles", "rumble_reaction_profiles (ReactionProfile)", BARKS, BARK_ROWS, [
        "a pilot's battle barks: 35 event scripts by situation (which slot is which isn't read yet), chosen by "
        "PilotRecord.reaction or ChipRecord.bark_profile",
        "each is the XBE address of an EventCommand array (the game's bark script source), nil for none; the "
        "event text family keys scripts by that address"], bark_rows),
]


def index_value(rng, count):
    # Mostly a row, sometimes none, past the end or anything at all.
    roll = rng.random()
    if roll < 0.75:
        return rng.randrange(count)
    if roll < 0.85:
        return -1
    if roll < 0.93:
        return rng.randrange(count, count + 40)
    return rng.randrange(-32768, 32768)


def fill(rng, data, strings):
    addresses = sorted(strings)

    def pack(fmt, va, *values):
        struct.pack_into(fmt, data, va - BASE, *values)

    def name_address():
        return 0 if rng.random() < 0.1 else rng.choice(addresses)

    for i in range(LOADOUT_ROWS):
        pack("<I", LOADOUTS + LOADOUT_SIZE * i + 56, name_address())
    for i in range(OPPONENT_ROWS):
        pack("<h", OPPONENTS + OPPONENT_SIZE * i, index_value(rng, PILOT_ROWS))
    for i in range(BARK_ROWS):
        for k in range(35):
            roll = rng.random()
            value = 0 if roll < 0.4 else rng.randrange(1, 0x100) if roll < 0.5 else rng.randrange(1 << 32)
            pack("<I", BARKS + BARK_SIZE * i + 4 * k, value)
    for i in range(IDENTITY_ROWS):
        r = IDENTITIES + IDENTITY_SIZE * i
        pack("<II", r, name_address(), name_address())
        kind = rng.randrange(KIND_ROWS) if rng.random() < 0.8 else rng.choice([-1, KIND_ROWS, -(1 << 31), 1 << 30])
        pack("<i", r + 12, kind)
    for k in range(KIND_ROWS):
        pack("<I", KINDS + 4 * k, name_address())
    for i in range(PILOT_ROWS):
        r = PILOTS + PILOT_SIZE * i
        pack("<hh", r, index_value(rng, IDENTITY_ROWS), index_value(rng, IDENTITY_ROWS))
    pack("<I", NO_TEAM, name_address())
    for i in range(TEAM_ROWS):
        pack("<I", TEAMS + 4 * i, name_address())


def hex_text(text):
    return text.encode("utf-8").hex() if text else "-"


def roster_lines(image):
    # What load_roster_tables keeps of each record.
    lines = []
    for i in range(OPPONENT_ROWS):
        r = OPPONENTS + OPPONENT_SIZE * i
        lines.append("opponent %d %d %d %d %d" % (i, image.i16(r), image.i16(r + 2), image.i16(r + 4),
                                                  image.i16(r + 6)))
    for i in range(LOADOUT_ROWS):
        r = LOADOUTS + LOADOUT_SIZE * i
        values = [image.i16(r)]
        for at in (2, 6, 10, 14, 18, 22, 26):
            values += [image.i16(r + at), image.i8(r + at + 2)]
        values += [image.i16(r + 30), image.i16(r + 32)] + [image.i16(r + 34 + 2 * k) for k in range(10)]
        lines.append("loadout %d %s %s" % (i, " ".join(map(str, values)), hex_text(image.text(image.u32(r + 56)))))
    for i in range(PILOT_ROWS):
        r = PILOTS + PILOT_SIZE * i
        base, at_mid, at_max = struct.unpack_from("<iii", image.data, r + 8 - BASE)
        lines.append("pilot %d %d %d %d %d %d %d %d %d %d %d %d" % (
            i, image.i16(r), image.i16(r + 2), image.i16(r + 4), image.i16(r + 6), base, at_mid, at_max,
            image.u8(r + 20), image.i8(r + 21), image.i16(r + 24), image.i16(r + 26)))
    for i in range(IDENTITY_ROWS):
        r = IDENTITIES + IDENTITY_SIZE * i
        shown = image.text(image.u32(r + 4)) or image.text(image.u32(r))
        lines.append("identity %d %s %d" % (i, hex_text(shown), image.i16(r + 8)))
    lines.append("team 0 %s" % hex_text(image.text(image.u32(NO_TEAM))))
    for i in range(TEAM_ROWS):
        lines.append("team %d %s" % (i + 1, hex_text(image.text(image.u32(TEAMS + 4 * i)))))
    return lines


def main():
    rng = random.Random(int(sys.argv[1]))
    out = sys.argv[2]
    codes = rng.sample(single_characters(), 40)
    data = bytearray(rng.randrange(256) for _ in range(END - BASE))
    area = bytearray()
    strings = {}
    pieces = [bytes([c]) for c in b'Az09 "\\~-/;'] + [bytes([rng.randrange(0xA1, 0xE0)]) for _ in range(8)]
    pieces += [bytes([code >> 8, code & 0xFF]) for code, _ in codes]
    while len(area) < STRING_AREA - 64:
        raw = b"".join(rng.choice(pieces) for _ in range(rng.randrange(0, 7)))
        strings[STRINGS + len(area)] = raw.decode("cp932")
        area += raw + b"\0"
    fill(rng, data, strings)
    image = Image(data, strings)
    whole = bytes(data) + bytes(STRINGS - END) + bytes(area)
    desc = {"sections": [{"name": ".data", "va": BASE, "vsize": len(whole), "raw": 0x1000, "rsize": len(whole)}],
            "bytes": [{"va": BASE, "hex": whole.hex()}]}
    with open(os.path.join(out, "xbe.json"), "w") as f:
        json.dump(desc, f)
    with open(os.path.join(out, "map.txt"), "w") as f:
        for code, point in codes:
            f.write("%04x %x\n" % (code, point))
    entries = []
    for name, source, va, rows, comments, make_rows in TABLES:
        lines = [";; %s: %s at 0x%x in the retail XBE, %d rows. Written by gs_extract (tables);" %
                 (name, source, va, rows), ";; see docs/tables.md."]
        lines += [";; " + c for c in comments]
        lines += make_rows(image)
        with open(os.path.join(out, name + ".sexp"), "wb") as f:
            f.write(("\n".join(lines) + "\n").encode("utf-8"))
        entries.append("(table (file %s) (decomp %s) (xbe 0x%x) (rows %d))" %
                       (quote("tables/" + name + ".sexp"), quote(source), va, rows))
    with open(os.path.join(out, "manifest.txt"), "wb") as f:
        f.write(("\n".join(entries) + "\n").encode("utf-8"))
    with open(os.path.join(out, "roster.txt"), "w") as f:
        f.write("\n".join(roster_lines(image)) + "\n")


if __name__ == "__main__":
    main()
