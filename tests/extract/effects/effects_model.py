#!/usr/bin/env python3
"""Independent model of tables/effects.sexp: reads one memory section (its virtual address
and a file of its bytes) with struct and prints the whole file the family writes for it.

Usage: effects_model.py <section address> <section bytes file>"""

import struct
import sys

HEADER = """\
;; effects: the particle effects' data of the retail XBE (particles, effects, effect sets and
;;   their side tables), in the game's own coordinate frame.
;; Written by gs_extract (effects).
;; particle: a ParticleRecord, numbered by address; curves are (time value) keys to the
;;   time -1 key, nil for none (IntKey values for the colour bytes; color_r writes byte 0,
;;   which draws as blue, and color_b byte 2).
;; effect: a row of effect_lists 0x215848: (emitter flags particle) rows up to the 0x200000
;;   row; its name from effect_names 0x20C8B0.
;; effect-set: a row of effect_sets 0x205B30: effect ids (ended by -1) and sprite effect
;;   kinds (ended by -2).
;; sprite-kind: sprite_fx_kinds 0x215D68. flare-cell: D_0022E370 left top right bottom
;;   texels. flare-piece: D_0022E430 cell, along, scale, RGB.
;; impact-fx: impact_fx.rows 0x253320 by WeaponRecord.impact_fx, all 13: the set, its sprite
;;   scale, mark 1 for a scorch mark too.
;; foot-landing: foot_landing_sets 0x242AF0 by motion state: the set for leg groups 0, 1, 2
;;   (-1 none).
;; shot-look: shot_model_draw's rows 0x2533C0 by WeaponRecord.shot_model.
;; arc-delays: arc_restart_delay_max 0x2325F8, [arc side][arc], updates.
;; lamp-glow-models: D_00242BFC [body class][column]; lamp-glow-columns: D_00242C34 by lamp.
"""

# key, offset, struct code, count
FIELDS = [
    ("forces", 0x000, "f", 6), ("draw_flag", 0x018, "i", 1), ("gravity_off", 0x01C, "B", 1),
    ("gravity", 0x020, "f", 4), ("force_a_off", 0x030, "B", 1), ("force_a", 0x034, "f", 1),
    ("force_a_rot", 0x038, "f", 3), ("force_b_off", 0x044, "B", 1), ("force_b", 0x048, "f", 1),
    ("force_b_radial", 0x04C, "B", 1), ("force_b_range", 0x050, "f", 1), ("force_b_rot", 0x054, "f", 3),
    ("offset", 0x060, "f", 3), ("color_time", 0x06C, "i", 1), ("alpha_time", 0x070, "i", 1),
    ("life", 0x074, "f", 1), ("life_jitter", 0x078, "f", 1), ("mass", 0x07C, "f", 1),
    ("mass_time", 0x080, "i", 1), ("scale", 0x088, "f", 1), ("scale_time", 0x08C, "i", 1),
    ("scale_jitter", 0x090, "f", 1), ("speed_min", 0x094, "f", 1), ("speed_min_time", 0x098, "i", 1),
    ("speed_max", 0x09C, "f", 1), ("speed_max_time", 0x0A0, "i", 1), ("color", 0x0A4, "f", 4),
    ("hsv_spread", 0x0B4, "f", 3), ("alpha_bias", 0x0C0, "f", 1), ("shape", 0x0C4, "i", 1),
    ("shape_kind", 0x0C8, "i", 1), ("shape_axis", 0x0CC, "i", 1), ("emitter_setup", 0x0D0, "f", 11),
    ("spread_deg", 0x0FC, "f", 1), ("spread_jitter", 0x100, "f", 1), ("speed", 0x104, "f", 1),
    ("speed_jitter", 0x108, "f", 1), ("burst_radius", 0x110, "f", 1), ("texture", 0x114, "h", 1),
    ("frame_count", 0x116, "h", 1),
]
CURVES = ["color_r", "color_g", "color_b", "alpha", "scale_curve", "force_b_curve", "force_a_curve",
          "rate_curve", "mass_curve", "speed_curve", "speed_min_curve", "speed_max_curve"]


class Image:
    def __init__(self, base, data):
        self.base = base
        self.data = data

    def raw(self, address, size):
        # Zeros unless the section holds the start; bytes past its end read as zero.
        if not self.base <= address < self.base + len(self.data):
            return bytes(size)
        at = address - self.base
        chunk = self.data[at:at + size]
        return chunk + bytes(size - len(chunk))

    def read(self, code, address):
        return struct.unpack("<" + code, self.raw(address, struct.calcsize(code)))[0]

    def cstring(self, address):
        out = bytearray()
        while len(out) < 4096:
            byte = self.read("B", address + len(out))
            if byte == 0:
                break
            out.append(byte)
        return bytes(out)


def g9(value):
    return "%.9g" % value


def text_of(code, value):
    return g9(value) if code == "f" else str(value)


def quoted(raw):
    out = bytearray(b'"')
    for byte in raw:
        escape = {9: b"\\t", 10: b"\\n", 13: b"\\r", 34: b'\\"', 92: b"\\\\"}.get(byte)
        out += escape if escape else bytes([byte])
    return bytes(out + b'"')


def particle(image, number, address):
    lines = ["(particle (id %d) (xbe 0x%x)" % (number, address)]
    for key, offset, code, count in FIELDS:
        size = struct.calcsize(code)
        values = [text_of(code, image.read(code, address + offset + e * size)) for e in range(count)]
        lines.append("  (" + " ".join([key] + values) + ")")
    for c, name in enumerate(CURVES):
        p = image.read("I", address + 0x11C + 4 * c)
        if p == 0:
            lines.append("  (%s nil)" % name)
            continue
        keys = []
        for k in range(64):
            time = image.read("f", p + 8 * k)
            value = image.read("i" if c < 4 else "f", p + 8 * k + 4)
            keys.append("(%s %s)" % (g9(time), text_of("i" if c < 4 else "f", value)))
            if time < 0:
                break
        lines.append("  (%s %s)" % (name, " ".join(keys)))
    return "\n".join(lines) + ")\n"


def emitter_rows(image, effect):
    rows = []
    base = image.read("I", 0x215848 + 4 * effect)
    for r in range(32):
        word = image.read("I", base + 8 * r)
        if word & 0x200000:
            break
        rows.append((word, image.read("I", base + 8 * r + 4)))
    return rows


def main():
    image = Image(int(sys.argv[1], 0), open(sys.argv[2], "rb").read())
    used = sorted({a for i in range(62) for _, a in emitter_rows(image, i) if a != 0})
    number = {a: n for n, a in enumerate(used)}
    out = bytearray(HEADER.encode())
    for a in used:
        out += particle(image, number[a], a).encode()
    for i in range(62):
        name = image.cstring(image.read("I", 0x20C8B0 + 4 * i))
        line = b"(effect (id %d) (name " % i + quoted(name) + b")"
        for word, a in emitter_rows(image, i):
            line += b" (emitter 0x%x %d)" % (word, number.get(a, -1))
        out += line + b")\n"
    for j in range(79):
        lists = []
        for half, end in ((0, -1), (1, -2)):
            base = image.read("I", 0x205B30 + 8 * j + 4 * half)
            values = []
            for k in range(16):
                v = image.read("i", base + 4 * k)
                if v == end:
                    break
                values.append(str(v))
            lists.append(values)
        out += ("(effect-set (id %d) (%s) (%s))\n" % (j, " ".join(["effects"] + lists[0]),
                                                      " ".join(["sprites"] + lists[1]))).encode()
    side = []
    for k in range(4):
        row = 0x215D68 + 32 * k
        i = [image.read("i", row + 4 * n) for n in range(5)]
        side.append("(sprite-kind (id %d) (model %d) (frames %d) (step %d) (scale_from_kind %d) "
                    "(no_billboard %d) (flags 0x%x))" % (k, i[0], i[1], i[2], i[3], i[4], image.read("I", row + 20)))
    for k in range(12):
        rect = [g9(image.read("f", 0x22E370 + 16 * k + 4 * n)) for n in range(4)]
        side.append("(flare-cell (id %d) (rect %s))" % (k, " ".join(rect)))
    for k in range(32):
        row = 0x22E430 + 16 * k
        cell = image.read("i", row)
        if cell == -1:
            break
        side.append("(flare-piece (id %d) (cell %d) (along %s) (scale %s) (color 0x%x))" %
                    (k, cell, g9(image.read("f", row + 4)), g9(image.read("f", row + 8)), image.read("I", row + 12)))
    for k in range(13):
        row = 0x253320 + 12 * k
        side.append("(impact-fx (id %d) (scale %s) (effect_set %d) (mark %d))" %
                    (k, g9(image.read("f", row)), image.read("i", row + 4), image.read("B", row + 8)))
    for k in range(15):
        sets = [str(image.read("i", 0x242AF0 + 12 * k + 4 * g)) for g in range(3)]
        side.append("(foot-landing (id %d) (sets %s))" % (k, " ".join(sets)))
    for k in range(18):
        row = 0x2533C0 + 44 * k
        scale = [g9(image.read("f", row + 0x20 + 4 * n)) for n in range(3)]
        side.append("(shot-look (id %d) (billboard %d) (model %d) (quad %d) (flame %d) (scale %s) (flame_z %s) "
                    "(flame_scale %s))" % (k, image.read("i", row), image.read("i", row + 0xC),
                                           image.read("i", row + 0x10), image.read("i", row + 0x14),
                                           g9(image.read("f", row + 0x18)), g9(image.read("f", row + 0x1C)),
                                           " ".join(scale)))
    side.append(" ".join(["(lamp-glow-models"] + [str(image.read("i", 0x242BFC + 4 * n)) for n in range(14)]) + ")")
    side.append(" ".join(["(lamp-glow-columns"] + [str(image.read("i", 0x242C34 + 4 * n)) for n in range(4)]) + ")")
    side.append(" ".join(["(arc-delays"] + [g9(image.read("f", 0x2325F8 + 4 * n)) for n in range(16)]) + ")")
    out += ("\n".join(side) + "\n").encode()
    sys.stdout.buffer.write(bytes(out))


if __name__ == "__main__":
    main()
