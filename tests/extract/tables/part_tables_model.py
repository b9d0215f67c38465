#!/usr/bin/env python3
"""Independent model of the eight part table files, from Python's struct and cp932 codec.

  part_tables_model.py SEED OUT   fills the part arrays with random bytes, points the names
                                  at random Shift-JIS strings, and writes OUT/xbe.json (a
                                  description for the disc builder), OUT/map.txt (the codes
                                  the strings use, code and code point in hex), the expected
                                  OUT/<file>.sexp and OUT/manifest.txt (one entry a line)
"""
import json
import os
import random
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from table_texts_model import glibc_g, shortest, single_characters  # noqa: E402

BASE = 0x1B5B88
END = 0x1C34A8 + 206 * 12
STRINGS = END + 0x10
STRING_AREA = 0x3000

CURVE = ("a curve is (curve base at_mid at_max mid negative): at_mid and at_max are added to base, at |tune| "
         "mid and 99, linear between (docs/tables.md); a negative tune scales the addition by negative")
UNITS = "weights in hundredths of a ton, prices in units of 10 New Yen, frames at 60 Hz"
CLASSES = ["hl", "ph", "ae", "tl", "tr", "cg", "dr", "object"]
GEOMETRY = ["hl_2leg", "hl_4leg", "hl_2roller", "hl_4roller", "hl_hover", "ph_2leg", "ph_4leg", "ph_6leg",
            "ph_3roller", "ph_6roller", "ph_hover", "ae_2leg", "ae_4leg", "ae_2roller", "ae_4roller",
            "ae_6roller", "ae_hover", "tl_4leg", "tr_hover", "cg_hover", "dr_3roller"]
BEHAVIOR = ["fire"] * 5 + ["laser", "melee"]
DELIVERY = ["straight", "rotating", "guided"]

BODY = [("id", 0, "index"), ("name", 0, "text"), ("body_class", 4, "named_i8", CLASSES),
        ("durability", 8, "ci32"), ("weight", 24, "cf32"), ("sockets", 40, "ci16"), ("price", 48, "ci32")]
LEG = [("id", 0, "index"), ("name", 0, "text"), ("maker", 4, "named_i32", CLASSES),
       ("geometry", 8, "named_i32", GEOMETRY), ("durability", 12, "ci32"), ("speed", 28, "cf32"),
       ("jump", 44, "cf32"), ("turn_deg", 60, "cf32"), ("weight", 76, "cf32"), ("capacity", 92, "cf32"),
       ("landing", 108, "cf32"), ("knockback_resist", 124, "cf32"), ("price", 140, "ci32"),
       ("dodge_ground", 156, "cf32"), ("dodge_air", 172, "cf32"), ("slide_decay", 188, "f32")]
CHIP = [("id", 0, "index"), ("name", 0, "text"), ("style", 4, "i32"), ("weight", 8, "cf32"),
        ("bark_profile", 24, "i16"), ("family", 26, "i16"), ("lock_kind_a", 28, "i8"),
        ("lock_range_a", 30, "ci16"), ("lock_rate", 38, "i16"), ("lock_kind_b", 40, "i8"),
        ("lock_range_b", 42, "ci16"), ("lock_time", 50, "i16"), ("lock_hit", 52, "ci16"),
        ("crit_chance", 60, "cf32"), ("shield_chance", 76, "cf32"), ("break_resist", 92, "cf32"),
        ("price", 108, "ci32")]
WEAPON = [("id", 0, "index"), ("name", 0, "text"), ("maker", 4, "named_i32", CLASSES), ("geometry", 8, "i32"),
          ("weight", 12, "cf32"), ("behavior", 28, "named_u8", BEHAVIOR), ("delivery", 29, "named_u8", DELIVERY),
          ("lock_rule", 30, "u8"), ("impact", 31, "u8"), ("impact_alt", 32, "u8"), ("muzzle_fx", 33, "u8"),
          ("shot_model", 34, "u8"), ("impact_fx", 35, "u8"), ("elevation_deg", 36, "i16"),
          ("refire_frames", 38, "u16"), ("shot_life", 40, "u16"), ("shot_speed", 44, "f32"),
          ("beam_length", 48, "f32"), ("beam_rate", 52, "f32"), ("spread_deg", 56, "u8"),
          ("turn_min_deg", 60, "f32"), ("turn_deg", 64, "cf32"), ("shots_min", 80, "i16"), ("shots", 82, "ci16"),
          ("damage_min", 90, "i16"), ("damage", 92, "ci16"), ("blast_radius_end", 100, "ci16"),
          ("blast_radius_start", 108, "i16"), ("impact_frames", 110, "ci16"), ("impact_damage", 118, "ci16"),
          ("resource_min", 126, "i16"), ("resource", 128, "ci16"), ("recharge_frames", 136, "ci16"),
          ("stagger", 144, "ci16"), ("knockback", 152, "cf32"), ("break_chance", 168, "cf32"),
          ("price", 184, "ci32")]
OPTION = [("id", 0, "index"), ("name", 0, "text"), ("style", 4, "i32"), ("durability", 8, "i32"),
          ("weight", 12, "f32"), ("sockets", 16, "i32"), ("crit_chance", 20, "f32"), ("break_resist", 24, "f32"),
          ("unused_1c", 28, "i32"), ("laser_reduction", 32, "u8"), ("unused_21", 33, "u8"),
          ("camo_frames", 34, "i16"), ("camo_recharge", 36, "i16"), ("price", 40, "i32")]
PAINT = [("id", 0, "index"), ("name", 0, "text"), ("selector", 4, "i32"), ("price", 8, "i32")]

WEAPON_COMMENTS = [
    CURVE, UNITS,
    "a fitted record is copied to Weapon +0x20; stat+N in the game's table header is Weapon +0x20+N. maker "
    "(+0x04): in every row the maker's body class",
    "geometry: Gantrek::weapon_class, selects the weapon assets (-1 none). behavior: the controller (0..4 fire, "
    "5 laser, 6 melee), 1 takes a lock",
    "delivery: shot update (straight, rotating, guided); lock_rule: AiWeapon; impact/impact_alt: impact profile "
    "(0x98E5A)",
    "muzzle_fx: 0, 1 flash models 0x39E/0x39F, 2 model 0x3F3, 3 and 4 a sound only, 5 the laser's, 6 none; "
    "shot_model: row of the shot look table 0x2533C0, 255 none",
    "impact_fx: row of impact_fx.sexp. *_deg fields hold degrees the game turns to radians; shot_speed, "
    "beam_length and beam_rate are floats (the game's table header types them int)",
    "elevation_deg (+0x24): stat+0x04; blast_radius_end (+0x64): stat+0x2C; blast_radius_start (+0x6C): "
    "stat+0x30; *_min: lower limit of the curve's value",
]
PAINT_COMMENTS = [UNITS, "selector equals the row in every record (archive)"]

TABLES = [
    ("bodies", "body", "sv_body_table (BodyRecord)", 0x1B5B88, 16, 64, BODY, [
        CURVE, UNITS,
        "body_class: Gantrek::body_class (hl holy, ph photon, ae aeron, tl, tr, cg, dr drones); names with \u6575 "
        "are opponent-only parts"]),
    ("legs", "leg", "sv_leg_table (LegRecord)", 0x1B5F88, 43, 192, LEG, [
        CURVE, UNITS, "maker (+0x04): in every row the maker's body class",
        "geometry: Gantrek::leg_class, selects the leg assets; speed km/h, jump metres",
        "turn_deg (degrees a tick), dodge_ground and dodge_air (units a tick): the rates chassis_apply_performance "
        "scales; landing: Actor.leg_6c, landing recovery scaled by (100 - it) / 100",
        "slide_decay: Actor.leg_bc, a float (the game's table header types it int), scales the skid each frame"]),
    ("chips", "chip", "sv_chip_table (ChipRecord)", 0x1B7FC8, 96, 124, CHIP, [
        CURVE, UNITS,
        "style: menu class (archive); bark_profile picks the battle barks (rumble_reaction_profiles row); family: "
        "with bark_profile the archive's packed family and variant",
        "lock_*: guesses from the Actor fields they fill (chip_lock_kind_a ...); lock_rate reads as /999 * 0.08 + "
        "0.02, lock_hit as a percent",
        "crit_chance, shield_chance (the Repulsion Shield) and break_resist are percent chances"]),
    ("arm_weapons", "weapon", "sv_arm_table (WeaponRecord)", 0x1BAE48, 76, 200, WEAPON, WEAPON_COMMENTS),
    ("back_weapons", "weapon", "sv_back_table (WeaponRecord)", 0x1BE9A8, 69, 200, WEAPON, WEAPON_COMMENTS),
    ("options", "option", "sv_option_table (OptionRecord)", 0x1C1F90, 107, 44, OPTION, [
        UNITS,
        "options have plain values, no curves. style: menu class (archive). crit_chance, break_resist and "
        "laser_reduction add to the fighter's (damage_options_apply)",
        "camo_frames: optical camouflage time (rule \"No O.C.\" sums it); camo_recharge: frames. unused_1c "
        "(+0x1C), unused_21 (+0x21): no reader read"]),
    ("colors", "color", "sv_color_table (PaintRecord)", 0x1C31F8, 57, 12, PAINT, PAINT_COMMENTS),
    ("stickers", "sticker", "sv_sticker_table (PaintRecord)", 0x1C34A8, 206, 12, PAINT, PAINT_COMMENTS),
]


def quote(text):
    out = '"'
    for c in text:
        out += {"\t": "\\t", "\n": "\\n", "\r": "\\r", '"': '\\"', "\\": "\\\\"}.get(c, c)
    return out + '"'


def wrap(head, fields):
    # Lengths count the UTF-8 bytes of the row text.
    text = ("(" + head).encode("utf-8")
    start = 0
    for f in fields:
        field = f.encode("utf-8")
        if len(text) - start + 1 + len(field) > 100:
            text += b"\n "
            start = len(text) - 1
        text += b" " + field
    return (text + b")").decode("utf-8")


def f32_text(data, at):
    return shortest(struct.unpack_from("<I", data, at)[0], glibc_g)


def curve(data, at, kind):
    if kind == "cf32":
        vals = [f32_text(data, at + 4 * k) for k in range(3)]
        mid, neg = struct.unpack_from("<bb", data, at + 12)
    elif kind == "ci32":
        vals = [str(v) for v in struct.unpack_from("<iii", data, at)]
        mid, neg = struct.unpack_from("<bb", data, at + 12)
    else:
        vals = [str(v) for v in struct.unpack_from("<hhh", data, at)]
        mid, neg = struct.unpack_from("<bb", data, at + 6)
    return "(curve %s %s %s %d %d)" % (vals[0], vals[1], vals[2], mid, neg)


INT_FORMS = {"i8": "<b", "u8": "<B", "i16": "<h", "u16": "<H", "i32": "<i"}


def column(data, strings, record, index, col):
    key, off, form = col[0], col[1], col[2]
    at = record + off - BASE
    if form == "index":
        return "(%s %d)" % (key, index)
    if form == "text":
        address = struct.unpack_from("<I", data, at)[0]
        return "(%s %s)" % (key, "nil" if address == 0 else quote(strings[address]))
    if form in INT_FORMS:
        return "(%s %d)" % (key, struct.unpack_from(INT_FORMS[form], data, at)[0])
    if form == "f32":
        return "(%s %s)" % (key, f32_text(data, at))
    if form.startswith("named_"):
        number = struct.unpack_from(INT_FORMS[form[6:]], data, at)[0]
        names = col[3]
        return "(%s %d %s)" % (key, number, names[number] if 0 <= number < len(names) else "unknown")
    return "(%s %s)" % (key, curve(data, at, form))


def main():
    rng = random.Random(int(sys.argv[1]))
    out = sys.argv[2]
    codes = rng.sample(single_characters(), 40)
    data = bytearray(rng.randrange(256) for _ in range(END - BASE))
    area = bytearray()
    strings = {}
    pieces = [bytes([c]) for c in b'Az09 "\\~-'] + [bytes([rng.randrange(0xA1, 0xE0)]) for _ in range(8)]
    pieces += [bytes([code >> 8, code & 0xFF]) for code, _ in codes]
    while len(area) < STRING_AREA - 64:
        raw = b"".join(rng.choice(pieces) for _ in range(rng.randrange(0, 7)))
        strings[STRINGS + len(area)] = raw.decode("cp932")
        area += raw + b"\0"
    addresses = sorted(strings)
    for name, head, source, va, rows, size, cols, comments in TABLES:
        for i in range(rows):
            at = va + i * size - BASE
            address = 0 if rng.random() < 0.1 else rng.choice(addresses)
            struct.pack_into("<I", data, at, address)
    image = bytes(data) + bytes(STRINGS - END) + bytes(area)
    desc = {"sections": [{"name": ".data", "va": BASE, "vsize": len(image), "raw": 0x1000, "rsize": len(image)}],
            "bytes": [{"va": BASE, "hex": image.hex()}]}
    with open(os.path.join(out, "xbe.json"), "w") as f:
        json.dump(desc, f)
    with open(os.path.join(out, "map.txt"), "w") as f:
        for code, point in codes:
            f.write("%04x %x\n" % (code, point))
    entries = []
    for name, head, source, va, rows, size, cols, comments in TABLES:
        lines = [";; %s: %s at 0x%x in the retail XBE, %d rows. Written by gs_extract (tables);" %
                 (name, source, va, rows), ";; see docs/tables.md."]
        lines += [";; " + c for c in comments]
        for i in range(rows):
            lines.append(wrap(head, [column(data, strings, va + i * size, i, c) for c in cols]))
        with open(os.path.join(out, name + ".sexp"), "wb") as f:
            f.write(("\n".join(lines) + "\n").encode("utf-8"))
        entries.append("(table (file %s) (decomp %s) (xbe 0x%x) (rows %d))" %
                       (quote("tables/" + name + ".sexp"), quote(source), va, rows))
    with open(os.path.join(out, "manifest.txt"), "wb") as f:
        f.write(("\n".join(entries) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
