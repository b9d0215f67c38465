#!/usr/bin/env python3
"""Independent model of the calendar, shop stock and AI table files, from Python's struct,
glibc's snprintf and strtof through ctypes, and the cp932 codec.

  calendar_tables_model.py SEED OUT   fills the arrays from the day schedule to the tournament
                                      groups and the AI arrays with random values, points the
                                      tournament and rule names at random Shift-JIS strings, and
                                      writes OUT/xbe.json (a description for the disc builder),
                                      OUT/map.txt (the codes the strings use, code and code
                                      point in hex), the expected OUT/<file>.sexp and
                                      OUT/manifest.txt (one entry a line, in the step's order
                                      and then ai)
"""
import os
import json
import random
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from roster_tables_model import quote, wrap  # noqa: E402
from table_texts_model import glibc_g, shortest, single_characters  # noqa: E402

AI = 0x205DA8
DAYS, DAY_SIZE, DAY_ROWS = 0x249EC0, 60, 60
TOURNAMENTS, TOURNAMENT_SIZE, TOURNAMENT_ROWS = 0x24B2A0, 108, 56
RULES, RULE_SIZE, RULE_ROWS = 0x24D020, 44, 28
POOLS, POOL_SIZE, POOL_ROWS = 0x24D4F0, 36, 272
DEALERS, DEALER_SIZE, DEALER_ROWS = 0x24FB30, 24, 65
CHIPS, PARTS, ITEM_SIZE, CHIP_ROWS, PARTS_ROWS = 0x250148, 0x250808, 72, 24, 135
MACHINES, MACHINE_SIZE, MACHINE_ROWS = 0x252E00, 48, 24
GROUPS = 0x253280

BASE = AI
END = GROUPS + 4 * 28
STRINGS = END + 0x10
STRING_AREA = 0x1000

KINDS = ["body", "leg", "arm", "back", "option", "color", "sticker", "gantrek"]
PICKUPS = ["score_100", "score_500", "score_1000", "score_10000", "repair_10", "repair_30", "repair_50",
           "refill_30", "refill_50", "refill_100"]


class Image:
    def __init__(self, data, strings):
        self.data = data
        self.strings = strings

    def unpack(self, fmt, va):
        return struct.unpack_from(fmt, self.data, va - BASE)[0]

    def u8(self, va):
        return self.unpack("<B", va)

    def i16(self, va):
        return self.unpack("<h", va)

    def u32(self, va):
        return self.unpack("<I", va)

    def i32(self, va):
        return self.unpack("<i", va)

    def f32(self, va):
        return shortest(self.u32(va), glibc_g)

    def name(self, va):
        address = self.u32(va)
        return "nil" if address == 0 else quote(self.strings[address])

    def values(self, key, reader, va, count, step):
        return "(%s)" % " ".join([key] + [str(reader(va + step * k)) for k in range(count)])


def tournament_rows(image):
    rows = []
    for i in range(TOURNAMENT_ROWS):
        r = TOURNAMENTS + TOURNAMENT_SIZE * i
        weights = "(pickup_weights %s)" % " ".join(
            "(%s %s)" % (PICKUPS[k], image.f32(r + 0x44 + 4 * k)) for k in range(10))
        keys = ["rule", "night", "level_min", "level_max", "regular_quota", "max_opponents", "reserve_pool"]
        fields = ["(id %d)" % i, "(name %s)" % image.name(r)]
        fields += ["(%s %d)" % (key, image.i32(r + 4 + 4 * k)) for k, key in enumerate(keys)]
        fields += [image.values("pools", image.i32, r + 0x20, 8, 4), "(fixed_opponent %d)" % image.i32(r + 0x40),
                   weights]
        rows.append(wrap("tournament", fields))
    return rows


def rule_rows(image):
    rows = []
    for i in range(RULE_ROWS):
        r = RULES + RULE_SIZE * i
        rows.append(wrap("rule", [
            "(id %d)" % i, "(name %s)" % image.name(r), "(subtitle %s)" % image.name(r + 4),
            "(entry_fee %d)" % image.i32(r + 8), "(weight_min %s)" % image.f32(r + 0x0C),
            "(weight_max %s)" % image.f32(r + 0x10), "(body_class %d)" % image.i32(r + 0x14),
            image.values("leg_classes", image.i32, r + 0x18, 4, 4), "(extra %d)" % image.i32(r + 0x28)]))
    return rows


def pool_rows(image):
    return [wrap("pool", ["(id %d)" % i, "(primary %d)" % image.i32(POOLS + POOL_SIZE * i),
                          image.values("alternates", image.i32, POOLS + POOL_SIZE * i + 4, 8, 4)])
            for i in range(POOL_ROWS)]


def day_rows(image):
    rows = []
    for i in range(DAY_ROWS):
        r = DAYS + DAY_SIZE * i
        fields = ["(id %d)" % i, image.values("dealer", image.i32, r, 3, 4),
                  image.values("tournament", image.i32, r + 0x0C, 4, 4)]
        fields += ["(%s %d)" % (KINDS[k], image.i32(r + 0x1C + 4 * k)) for k in range(8)]
        rows.append(wrap("day", fields))
    return rows


def items(image, va, pairs):
    out = []
    for k in range(pairs):
        if image.i32(va + 8 * k) == -1:
            break
        out.append("(%d %d)" % (image.i32(va + 8 * k), image.i32(va + 8 * k + 4)))
    return "(%s)" % " ".join(["items"] + out)


def shop_rows(image):
    rows = []
    for i in range(DEALER_ROWS):
        r = DEALERS + DEALER_SIZE * i
        rows.append(wrap("dealer", ["(id %d)" % i] + ["(offer %d %d)" % (image.i32(r + 8 * k), image.i32(r + 8 * k + 4))
                                                      for k in range(3)]))
    rows += [wrap("chip", ["(id %d)" % i, items(image, CHIPS + ITEM_SIZE * i, 9)]) for i in range(CHIP_ROWS)]
    named = [[] for _ in range(PARTS_ROWS)]
    for d in range(DAY_ROWS):
        for k in range(7):
            v = image.i32(DAYS + DAY_SIZE * d + 0x1C + 4 * k)
            if 0 <= v < PARTS_ROWS and KINDS[k] not in named[v]:
                named[v].append(KINDS[k])
    rows += [wrap("parts", ["(id %d)" % i, items(image, PARTS + ITEM_SIZE * i, 9)],
                  " ".join(named[i]) or "no day names it") for i in range(PARTS_ROWS)]
    rows += [wrap("gantrek", ["(id %d)" % i, items(image, MACHINES + MACHINE_SIZE * i, 6)])
             for i in range(MACHINE_ROWS)]
    return rows


def group_rows(image):
    rows = [wrap("class_tournaments", ["(stage %d)" % s, image.values("tournaments", image.i32, GROUPS + 32 * s, 8, 4)])
            for s in range(3)]
    rows.append(wrap("area_ranker_tournaments", [image.values("tournaments", image.i32, GROUPS + 0x60, 3, 4)]))
    rows.append(wrap("first_ranker_tournaments", [image.values("tournaments", image.i32, GROUPS + 0x6C, 1, 4)]))
    return rows


def ai_rows(image):
    rows = []
    for head, va in (("ai_transition_probs_normal", 0x205DA8), ("ai_transition_probs_alternate", 0x205E80)):
        rows += [wrap(head, ["(id %d)" % i, image.values("thresholds", image.u8, va + 5 * i, 5, 1)]) for i in range(42)]
    rows += [wrap("ai_selection_profiles", ["(id %d)" % i, image.values("cells", image.u8, 0x205F58 + 25 * i, 25, 1)])
             for i in range(12)]
    rows += [wrap("ai_stat_bands", ["(id %d)" % i] + ["(%s %d)" % (key, image.i16(0x206088 + 6 * i + 2 * k))
                                                      for k, key in enumerate(["boost", "jump", "dodge"])])
             for i in range(20)]
    rows.append(wrap("d_0020611c", [image.values("values", image.i32, 0x20611C, 12, 4)]))
    rows.append(wrap("ai_nav_resource_selectors", [image.values("assets", image.i32, 0x20614C, 8, 4)]))
    rows += [wrap("d_00206170", ["(id %d)" % i, image.values("values", image.f32, 0x206170 + 16 * i, 4, 4)])
             for i in range(5)]
    rows.append(wrap("ai_transition_result_map", [image.values("states", image.i32, 0x2061C0, 5, 4)]))
    rows.append(wrap("d_002061d4", [image.values("values", image.i32, 0x2061D4, 12, 4)]))
    rows += [wrap("ai_level_timing_profiles", ["(level %d)" % level,
                                               image.values("timers", image.i16, 0x206208 + 12 * (level + 128), 6, 2)])
             for level in range(-128, 128)]
    rows.append(wrap("ai_search_move_weights", [image.values("weights", image.i16, 0x206E08, 8, 2)]))
    return rows


TABLES = [
    ("tournaments", "tournaments (Tournament)", TOURNAMENTS, TOURNAMENT_ROWS, [
        "rule: row of tournament_rules.sexp; night: 0 day, 1 night (the fight's stage selector is stage * 2 + "
        "night)",
        "level_min, level_max: the opponents' level range; regular_quota: drawn from the regular queues while "
        "fewer are out",
        "max_opponents: + 1, at most 6, is the roster size; reserve_pool and pools: rows of opponent_pools.sexp, "
        "-1 none",
        "fixed_opponent: row of opponents.sexp entered in role 2, -1 none; pickup_weights: the chance of each "
        "supply crate kind",
        "rows of note: 47 the test drive, 51 the trial version, 55 the tutorial, 52..54 the post-game Duvevid "
        "Ivoviv set"], tournament_rows),
    ("tournament_rules", "tournament_rules (TournamentRule)", RULES, RULE_ROWS, [
        "name and subtitle: the class label; entry_fee: in units of 10 New Yen",
        "weight_min, weight_max: in hundredths of a ton, -1 no limit; body_class: 7 admits any body, else the "
        "body's class",
        "leg_classes: the leg's class must be one of them; 8 and -1 are skipped",
        "extra: 1 forbids optical camouflage, -1 sets nothing more (0 only on rule 25)"], rule_rows),
    ("opponent_pools", "opponent_pools (OpponentPool)", POOLS, POOL_ROWS, [
        "the opponents a tournament draws from: rows of opponents.sexp, -1 none; the primary is tested first",
        "the story save keeps a progress entry per pool row"], pool_rows),
    ("day_schedule", "day_schedule (DaySchedule)", DAYS, DAY_ROWS, [
        "one day of the 60-day cycle (the day number modulo 60)",
        "dealer: the dealer_stock rows of Aeron, Photon and Holy; tournament: the four slots' tournaments, the "
        "fourth also the chip shop's chip_stock row",
        "body .. sticker: parts_stock rows; gantrek: the gantrek_stock row (all in shop_stock.sexp)"], day_rows),
    ("shop_stock", "dealer_stock, chip_stock, parts_stock, gantrek_stock", DEALERS, 248, [
        "what the dealers and shops sell; day_schedule.sexp picks the rows day by day",
        "dealer_stock (0x24fb30, 65 rows): three (offer loadout display), the loadout a row of gantreks.sexp, "
        "the display a selector",
        "chip_stock (0x250148, 24 rows) and parts_stock (0x250808, 135 rows): (items (id tune) ...), ids of the "
        "kind the day's field names, ending at an id of -1",
        "gantrek_stock (0x252e00, 24 rows): (items (loadout tune) ...), the loadouts rows of gantreks.sexp"],
     shop_rows),
    ("tournament_groups", "class_tournaments, area_ranker_tournaments, first_ranker_tournaments", GROUPS, 5, [
        "tournament ids (rows of tournaments.sexp) by stage: each stage's eight class tournaments, each stage's "
        "Area Ranker, the First Ranker"], group_rows),
    ("ai", "ai_transition_probs_normal .. ai_search_move_weights", AI, 382, [
        "the computer pilots' tuning tables; a row's head is its table's name, one form per row",
        "a transition row: the chance of each of five next states, each a threshold out of 255; the alternate "
        "table serves the alternate battle mode",
        "ai_selection_profiles: picked by the opponents' ai_profile, five rows by what happened times five "
        "columns by durability bucket; a cell is a transition row",
        "ai_stat_bands: the level divided by 20 picks the row of boost, jump and dodge chances",
        "ai_nav_resource_selectors: route-graph asset ids by stage selector; ai_transition_result_map: the "
        "state of each transition column",
        "ai_level_timing_profiles: six state timers in frames by level, the row the signed level + 128; only "
        "levels -99, -40, 0, 10, 50 and 99 hold real rows",
        "ai_search_move_weights: the weighted pick's weights when the target is lost; heads d_<address> are "
        "tables named by their address that nothing reads"], ai_rows),
]


def fill(rng, data, strings):
    addresses = sorted(strings)

    def pack(fmt, va, *values):
        struct.pack_into(fmt, data, va - BASE, *values)

    def index(count):
        # Mostly a row, sometimes none, past the end or anything at all.
        roll = rng.random()
        if roll < 0.7:
            return rng.randrange(count)
        if roll < 0.85:
            return -1
        if roll < 0.93:
            return rng.choice([count, count + 1, -2, -5])
        return rng.randrange(-(1 << 31), 1 << 31)

    def finite():
        # A float of any finite bit pattern, or a plain value.
        if rng.random() < 0.5:
            return rng.choice([0.0, -1.0, 0.1, 12.5, 1.0, 100.0, 0.25, 3.3])
        while True:
            bits = rng.randrange(1 << 32)
            if (bits >> 23) & 0xFF != 0xFF:
                return struct.unpack("<f", struct.pack("<I", bits))[0]

    def name():
        return 0 if rng.random() < 0.1 else rng.choice(addresses)

    for i in range(TOURNAMENT_ROWS):
        r = TOURNAMENTS + TOURNAMENT_SIZE * i
        pack("<I", r, name())
        for k in range(10):
            pack("<f", r + 0x44 + 4 * k, finite())
    for i in range(RULE_ROWS):
        r = RULES + RULE_SIZE * i
        pack("<II", r, name(), name())
        pack("<ff", r + 0x0C, finite(), finite())
    for d in range(DAY_ROWS):
        for k in range(8):
            pack("<i", DAYS + DAY_SIZE * d + 0x1C + 4 * k, index(PARTS_ROWS if k < 7 else MACHINE_ROWS))
    for va, size, rows, pairs in ((CHIPS, ITEM_SIZE, CHIP_ROWS, 9), (PARTS, ITEM_SIZE, PARTS_ROWS, 9),
                                  (MACHINES, MACHINE_SIZE, MACHINE_ROWS, 6)):
        for i in range(rows):
            end = rng.randrange(pairs + 1)
            for k in range(pairs):
                if k == end:
                    pack("<i", va + size * i + 8 * k, -1)
                elif rng.random() < 0.8:
                    pack("<i", va + size * i + 8 * k, rng.randrange(300))
    for i in range(12):
        for c in range(25):
            pack("<B", 0x205F58 + 25 * i + c, rng.randrange(42))
    for i in range(5):
        for k in range(4):
            pack("<f", 0x206170 + 16 * i + 4 * k, finite())


def main():
    rng = random.Random(int(sys.argv[1]))
    out = sys.argv[2]
    codes = rng.sample(single_characters(), 30)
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


if __name__ == "__main__":
    main()
