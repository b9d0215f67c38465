#!/usr/bin/env python3
"""An independent model of the stage tables' four texts, from Python's struct and glibc's
snprintf ("%.9g") alone.

  stages_model.py IMAGE BASE OUT   IMAGE: the stored bytes of one section at BASE (hex);
                                   OUT: a folder that gets stage_scene.sexp,
                                   stage_lighting.sexp, stage_props.sexp and rand_table.sexp
                                   with every comment left out (";;" lines and "  ; ..." tails)
"""
import ctypes
import os
import struct
import sys

LIBC = ctypes.CDLL("libc.so.6")
LIBC.snprintf.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_char_p, ctypes.c_double]

NAMES = ["Shinjuku day", "Shinjuku night", "Shibuya day", "Shibuya night", "Umihotaru day",
         "Umihotaru night", "test arena (vidud) day", "test arena (vidud) night"]
BOUND = 1001


class Image:
    def __init__(self, data, base):
        self.data = data
        self.base = base

    def raw(self, address, size):
        address &= 0xFFFFFFFF
        if address < self.base or address + size > self.base + len(self.data):
            return None
        return self.data[address - self.base:address - self.base + size]

    def u32(self, a):
        b = self.raw(a, 4)
        return 0 if b is None else struct.unpack("<I", b)[0]

    def i32(self, a):
        b = self.raw(a, 4)
        return 0 if b is None else struct.unpack("<i", b)[0]

    def f32(self, a):
        b = self.raw(a, 4)
        return 0.0 if b is None else struct.unpack("<f", b)[0]

    def u8(self, a):
        b = self.raw(a, 1)
        return 0 if b is None else b[0]

    def cstring(self, a):
        out = bytearray()
        while len(out) < 4096:
            b = self.raw(a + len(out), 1)
            if b is None or b[0] == 0:
                break
            out += b
        return bytes(out)


def g9(value):
    buffer = ctypes.create_string_buffer(32)
    LIBC.snprintf(buffer, 32, b"%.9g", value)
    return buffer.value.decode()


def quote(raw):
    out = bytearray(b'"')
    for c in raw:
        out += {9: b"\\t", 10: b"\\n", 13: b"\\r", 34: b'\\"', 92: b"\\\\"}.get(c, bytes([c]))
    return bytes(out + b'"')


def scene(m):
    out = ["(lod-distances (mid %s) (far %s))" % (g9(m.f32(0x2211BC)), g9(m.f32(0x2211C0)))]
    for s in range(8):
        out.append('(stage (selector %d) (name "%s")' % (s, NAMES[s]))
        out.append("  (model-set %d)" % m.i32(0x2211C4 + 4 * s))
        out.append("  (collision %d)" % m.i32(0x2211E4 + 4 * s))
        out.append("  (entry-points")
        p, n, w = m.u32(0x2014B8 + 12 * s), m.i32(0x2014B8 + 12 * s + 4), m.u32(0x2014B8 + 12 * s + 8)
        for k in range(min(n, BOUND)):
            a = p + 12 * k
            out.append("    (point %s %s %s (yaw %s))" % (g9(m.f32(a)), g9(m.f32(a + 4)), g9(-m.f32(a + 8)),
                                                        g9(-m.f32(w + 4 * k))))
        out.append("  )")
        out.append("  (objects")
        o, l, z = m.u32(0x221204 + 4 * s), m.u32(0x221224 + 4 * s), m.u32(0x221244 + 4 * s)
        for j in range(BOUND):
            model = m.i32(o + 16 * j)
            if model == -1:
                break
            out.append("    (object (model %d) (layer %d) (submit %d) (animate %d) (lods %d %d %d) (zones %s))" % (
                model, m.i32(o + 16 * j + 4), m.u8(o + 16 * j + 8), m.i32(o + 16 * j + 12), m.i32(l + 12 * j),
                m.i32(l + 12 * j + 4), m.i32(l + 12 * j + 8), " ".join(str(m.u8(z + 5 * j + i)) for i in range(5))))
        out.append("  ))")
    return "\n".join(out).encode() + b"\n"


def lighting(m):
    def vec(a):
        return "%s %s %s" % (g9(m.f32(a)), g9(m.f32(a + 4)), g9(-m.f32(a + 8)))

    def ints(a):
        return "%d %d %d" % (m.i32(a), m.i32(a + 4), m.i32(a + 8))

    out = [b"(point-light-default (position %s) (colour 0x%x) (range %s))" % (
        vec(0x280CE8).encode(), m.u32(0x280CF4), g9(m.f32(0x280CF8)).encode()),
        b"(point-height-scale %s)" % g9(m.f32(0x280604)).encode(),
        b"(lamp-default (position %s))" % vec(0x280CFC).encode()]
    v = m.i32(0x4168BC)
    for s in range(8):
        r = (m.u32(0x2013E8 + 4 * s) + 84 * v) & 0xFFFFFFFF
        out.append(b"(lighting (selector %d) (record 0x%x) (name %s)" % (s, r, quote(m.cstring(m.u32(r)))))
        text = "  (fog (kind %d) (colour 0x%x) (density %s) (start %s) (end %s))\n" % (
            m.i32(r + 20), m.u32(r + 4) & 0xFFFFFF, g9(m.f32(r + 8)), g9(m.f32(r + 12)), g9(m.f32(r + 16)))
        text += "  (light (direction %s) (colour 0x%x) (diffuse %s) (ambient %s))\n" % (
            vec(0x201518 + 12 * s), m.u32(r + 24), g9(m.f32(r + 28)), g9(m.f32(r + 32)))
        text += "  (tint %d %d %d %d)\n" % (m.i32(r + 36), m.i32(r + 40), m.i32(r + 44), m.i32(r + 48))
        text += "  (gamma (low %s) (high %s))\n" % (ints(r + 52), ints(r + 64))
        text += "  (record-4c %d) (record-50 %s)\n" % (m.u8(r + 76), g9(m.f32(r + 80)))
        text += "  (shadow-colour 0x%x)\n" % m.u32(0x201408 + 4 * s)
        text += "  (dof-level %s) (heat-wave %d)\n" % (g9(m.f32(0x203740 + 4 * s)), m.u8(0x203760 + s))
        row = 0x281648 + 24 * s
        c, rr, pp, ll = m.i32(row + 8), m.u32(row + 12), m.u32(row + 16), m.u32(row + 20)
        text += "  (lamps (count %d)\n" % c
        ends = [m.i32(rr + 8 * z + 4) for z in range(5)]
        text += "    (ranges%s)\n" % "".join(" (%d %d)" % (m.i32(rr + 8 * z), ends[z]) for z in range(5))
        for j in range(min(max([c] + ends), BOUND)):
            a = ll + 24 * j
            text += "    (lamp (position %s) (direction %s) (colour %s %s %s))\n" % (
                vec(pp + 12 * j), vec(a), g9(m.f32(a + 12)), g9(m.f32(a + 16)), g9(m.f32(a + 20)))
        text += "  ))"
        out.append(text.encode())
    return b"\n".join(out) + b"\n"


def props(m):
    def neg0(value):
        value = -value
        return g9(0.0 if value == 0.0 else value)

    def point(a):
        return "%s %s %s" % (g9(m.f32(a)), g9(m.f32(a + 4)), neg0(m.f32(a + 8)))

    def ints(a, n):
        return " ".join(str(m.i32(a + 4 * k)) for k in range(n))

    out = ["(prop-scores %s)" % ints(0x203654, 9),
           "(asset-sets (props %s) (craft %s) (sky %s))" % (ints(0x22E278, 8), ints(0x22E298, 2), ints(0x22E2A0, 2))]
    counts = [16, 16, 12, 12, 12, 12, 6, 6]
    for s in range(8):
        out.append("(stage-props (selector %d)" % s)
        out.append("  (placements")
        rows = m.u32(0x22E550 + 4 * s)
        for j in range(100):
            a = rows + 52 * j
            if m.i32(a) == -1:
                break
            out.append("    (prop (model %d) (alt %d) (pos %s) (rot %s %s %s) (cell %d %d %d) (shape %d) (gate %d))" % (
                m.i32(a), m.i32(a + 4), point(a + 8), neg0(m.f32(a + 20)), neg0(m.f32(a + 24)), g9(m.f32(a + 28)),
                m.i32(a + 32), m.i32(a + 36), -m.i32(a + 40), m.i32(a + 44), m.i32(a + 48)))
        out.append("  )")
        out.append("  (types %s)" % ints(m.u32(0x22E700 + 4 * s), counts[s]))
        out.append("  (shapes")
        shapes = m.u32(0x22E570 + 4 * s)
        for k in range(counts[s]):
            text = "    (shape"
            for t in range(12):
                a = shapes + 432 * k + 36 * t
                text += "\n      (%s %s %s)" % (point(a), point(a + 12), point(a + 24))
            out.append(text + ")")
        out.append("  ))")
    routes = {}
    for r in range(31):
        a = 0x21C2E8 + 28 * r
        routes[m.u32(a)] = max(routes.get(m.u32(a), 0), m.i32(a + 4))
    for s in range(8):
        a = m.u32(0x21C688 + 4 * s)
        routes[a] = max(routes.get(a, 0), m.i32(0x21C6A8 + 4 * s))
    for address in sorted(routes):
        text = "(route (address 0x%x)" % address
        for k in range(min(routes[address], BOUND - 1) + 1):
            text += "\n    (segment%s)" % "".join(
                " (%s)" % point(address + 48 * k + 12 * j) for j in range(4))
        out.append(text + ")")
    out.append("(route-counts %s)" % ints(0x21C64C, 8))
    for r in range(31):
        a = 0x21C2E8 + 28 * r
        out.append("(route-choice (row %d) (route 0x%x) (count %d) (ingress %d) (release-start %d) "
                   "(release-end %d) (height %s))" % (r, m.u32(a), m.i32(a + 4), m.i32(a + 8), m.i32(a + 12),
                                                      m.i32(a + 20), g9(m.f32(a + 24))))
    out.append("(ending-speeds %s)" % " ".join(g9(m.f32(0x21C66C + 4 * k)) for k in range(7)))
    out.append("(sky-routes")
    for s in range(8):
        out.append("  (sky (route 0x%x) (count %d))" % (m.u32(0x21C688 + 4 * s), m.i32(0x21C6A8 + 4 * s)))
    out.append(")")
    pairs = ["body", "wreck", "rotor", "hatch-a", "hatch-b"]
    out.append("(craft-models %s)" % " ".join(
        "(%s %s)" % (name, ints(0x21C1B8 + 8 * k, 2)) for k, name in enumerate(pairs)))
    out.append("(crate-models %s)" % ints(0x21C298, 20))
    out.append("(sky-screen-textures %s)" % ints(0x21C280, 6))
    out.append("(ambience-points%s)" % "".join(" (%s)" % point(0x221274 + 12 * k) for k in range(4)))
    out.append("(moon-points%s)" % "".join(" (%s)" % point(0x2212A4 + 12 * k) for k in range(4)))
    out.append("(moon-textures %s)" % ints(0x2212D8, 30))
    return ("\n".join(out) + "\n").encode(), len(routes)


def rand_table(m):
    text = "(rand-table"
    for j in range(0x7FF):
        text += ("\n  " if j % 16 == 0 else " ") + str(m.i32(0x201578 + 4 * j))
    return (text + ")\n").encode()


def main():
    with open(sys.argv[1], "rb") as source:
        m = Image(source.read(), int(sys.argv[2], 16))
    out = sys.argv[3]
    texts = {"stage_scene.sexp": scene(m), "stage_lighting.sexp": lighting(m), "rand_table.sexp": rand_table(m)}
    texts["stage_props.sexp"], routes = props(m)
    for name, text in texts.items():
        with open(os.path.join(out, name), "wb") as sink:
            sink.write(text)
    print(routes)


main()
