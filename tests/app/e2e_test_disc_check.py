"""Counts, with struct alone, the characters of a made-up default.xbe's table names that have
no Unicode.

  e2e_test_disc_check.py DEFAULT_XBE

The font's glyph-order tables give the map: Shift-JIS codes at 0x27DE38, their code points
0x11F8 bytes on, 2,222 elements, code point 0 naming no glyph and the first of two equal
codes counting. Over the names the tables family converts from the executable (the eight
part tables' names; the tournaments' names and the rules' names and subtitles; the
roster's build, identity, kind and team names; and the names its notes repeat: a pilot's
two identities for each opponent and each pilot, an identity's kind label), a character
has no Unicode when it is a two-byte code the map lacks or a byte that is neither ASCII,
half-width katakana nor a lead byte with its trail. Each conversion counts.
Prints the count; exits 1 with the fault on standard error.
"""
import struct
import sys

FONT_SJIS = 0x27DE38
FONT_UNICODE = FONT_SJIS + 0x11F8
FONT_ELEMENTS = 2222
# Address, rows and record size; each record's name pointer is at the address.
NAMED_TABLES = [
    (0x1B5B88, 16, 64),  # bodies
    (0x1B5F88, 43, 192),  # legs
    (0x1B7FC8, 96, 124),  # chips
    (0x1BAE48, 76, 200),  # arm weapons
    (0x1BE9A8, 69, 200),  # back weapons
    (0x1C1F90, 107, 44),  # options
    (0x1C31F8, 57, 12),  # colours
    (0x1C34A8, 206, 12),  # stickers
    (0x24B2A0, 56, 108),  # tournaments
    (0x24D020, 28, 44),  # tournament rules
    (0x24D024, 28, 44),  # the rules' subtitles, one field on
]
LOADOUTS, LOADOUT_ROWS, LOADOUT_SIZE, LOADOUT_NAME = 0x19F920, 1190, 60, 56
OPPONENTS, OPPONENT_ROWS, OPPONENT_SIZE = 0x1B1008, 1187, 8
IDENTITIES, IDENTITY_ROWS, IDENTITY_SIZE = 0x1C5AF8, 990, 16
KINDS, KIND_ROWS = 0x1C98D8, 17
PILOTS, PILOT_ROWS, PILOT_SIZE = 0x1C9920, 1060, 28
TEAMS, TEAM_ROWS, NO_TEAM = 0x20C1F0, 84, 0x206E20


class Xbe:
    def __init__(self, data):
        self.data = data
        base = struct.unpack_from("<I", data, 0x104)[0]
        count, table_va = struct.unpack_from("<2I", data, 0x11C)
        self.sections = []
        for i in range(count):
            _, va, _, raw, rsize, _ = struct.unpack_from("<6I", data, table_va - base + 56 * i)
            self.sections.append((va, rsize, raw))

    def offset(self, va):
        for start, size, raw in self.sections:
            if start <= va < start + size:
                return raw + va - start
        raise ValueError("address 0x%x is in no section" % va)

    def u16(self, va):
        return struct.unpack_from("<H", self.data, self.offset(va))[0]

    def i16(self, va):
        return struct.unpack_from("<h", self.data, self.offset(va))[0]

    def i32(self, va):
        return struct.unpack_from("<i", self.data, self.offset(va))[0]

    def u32(self, va):
        return struct.unpack_from("<I", self.data, self.offset(va))[0]

    def cstring(self, va):
        at = self.offset(va)
        return self.data[at:self.data.index(b"\0", at)]


def font_map(xbe):
    found = {}
    for k in range(FONT_ELEMENTS):
        at = xbe.offset(FONT_SJIS + 2 * k)
        code = xbe.data[at] << 8 | xbe.data[at + 1]
        point = xbe.u16(FONT_UNICODE + 2 * k)
        if point != 0:
            found.setdefault(code, point)
    return found


def without_unicode(text, known):
    count = 0
    i = 0
    while i < len(text):
        byte = text[i]
        if byte < 0x80 or 0xA1 <= byte <= 0xDF:
            i += 1
        elif (0x81 <= byte <= 0x9F or 0xE0 <= byte <= 0xFC) and i + 1 < len(text):
            count += (byte << 8 | text[i + 1]) not in known
            i += 2
        else:
            count += 1
            i += 1
    return count


def main(argv):
    with open(argv[1], "rb") as f:
        xbe = Xbe(f.read())
    known = font_map(xbe)
    names = []
    for address, rows, size in NAMED_TABLES:
        names += [xbe.u32(address + size * row) for row in range(rows)]
    names += [xbe.u32(LOADOUTS + LOADOUT_SIZE * i + LOADOUT_NAME) for i in range(LOADOUT_ROWS)]

    def pilot_names(pilot):
        record = PILOTS + PILOT_SIZE * pilot
        return [xbe.u32(IDENTITIES + IDENTITY_SIZE * index) for index in (xbe.i16(record), xbe.i16(record + 2))
                if 0 <= index < IDENTITY_ROWS]

    for i in range(OPPONENT_ROWS):
        pilot = xbe.i16(OPPONENTS + OPPONENT_SIZE * i)
        if 0 <= pilot < PILOT_ROWS:
            names += pilot_names(pilot)
    for i in range(PILOT_ROWS):
        names += pilot_names(i)
    names += [xbe.u32(KINDS + 4 * k) for k in range(KIND_ROWS)]
    for i in range(IDENTITY_ROWS):
        record = IDENTITIES + IDENTITY_SIZE * i
        names += [xbe.u32(record), xbe.u32(record + 4)]
        kind = xbe.i32(record + 12)
        if 0 <= kind < KIND_ROWS:
            names.append(xbe.u32(KINDS + 4 * kind))
    names.append(xbe.u32(NO_TEAM))
    names += [xbe.u32(TEAMS + 4 * i) for i in range(TEAM_ROWS)]
    print(sum(without_unicode(xbe.cstring(name), known) for name in names if name != 0))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except (OSError, ValueError, struct.error) as fault:
        print(fault, file=sys.stderr)
        sys.exit(1)
