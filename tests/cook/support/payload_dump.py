#!/usr/bin/env python3
"""Reads one cooked entry payload with struct, apart from the C++ decoders, and prints
its fields one record a line. Usage: payload_dump.py stage|collision|motion|fighter|model|plan|manifest FILE.
Exits 1 when the payload ends early or holds bytes after its last field."""
import struct
import sys


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.pos + size > len(self.data):
            raise ValueError("short at byte %d" % self.pos)
        values = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += size
        return values

    def u8(self):
        return self.take("<B")[0]

    def u32(self):
        return self.take("<I")[0]

    def i32(self):
        return self.take("<i")[0]

    def f32s(self, n):
        return self.take("<%df" % n)

    def text(self):
        n = self.u32()
        return self.take("<%ds" % n)[0].decode("utf-8")

    def i32_list(self):
        n = self.u32()
        return list(self.take("<%di" % n))


def g(value):
    return "%.9g" % value


def join(values, form=str):
    return " ".join(form(v) for v in values)


def curve(r):
    kind = r.u32()
    present = r.u8()
    times = r.take("<%dh" % r.u32())
    values = r.take("<%df" % r.u32())
    return "curve 0x%x %d times %s values %s" % (kind, present, join(times), join(values, g))


def dump_stage(r, out):
    mid, far = r.f32s(2)
    out.append("lod %s %s" % (g(mid), g(far)))
    for selector in range(8):
        name = r.text()
        model_set, collision = r.i32(), r.i32()
        out.append("stage %d %r %d %d" % (selector, name, model_set, collision))
        for _ in range(r.u32()):
            out.append("point %s" % join(r.f32s(4), g))
        for _ in range(r.u32()):
            v = r.take("<12i")
            out.append("object %s lods %s zones %s" % (join(v[:4]), join(v[4:7]), join(v[7:])))


def triangles(r, word, out):
    n = r.u32()
    out.append("%s %d" % (word, n))
    for _ in range(n):
        v = r.take("<12fi")
        out.append("triangle %s type %d" % (join(v[:12], g), v[12]))


def ints(r, word, out):
    values = r.i32_list()
    out.append("%s %d: %s" % (word, len(values), join(values)))


def dump_collision(r, out):
    out.append("asset %d" % r.i32())
    out.append("dims %s" % join(r.take("<3i")))
    out.append("cell %s" % join(r.f32s(3), g))
    out.append("centre %s" % join(r.f32s(3), g))
    triangles(r, "triangles", out)
    ints(r, "cells", out)
    ints(r, "refs", out)
    triangles(r, "floor-triangles", out)
    ints(r, "floor-cells", out)
    ints(r, "floor-refs", out)
    out.append("surface-bits %s" % join(r.take("<11I"), hex))


def dump_motion(r, out):
    out.append("asset %d" % r.i32())
    out.append("slot-clips %s" % join(r.i32_list()))
    for clip in range(r.u32()):
        tracks = r.u32()
        out.append("clip %d tracks %d" % (clip, tracks))
        for _ in range(tracks):
            flags = r.u32()
            null = r.u8()
            out.append("track 0x%x null %d" % (flags, null))
            for axis in "xyz":
                for group in ("rotate", "translate", "steps"):
                    out.append("%s %s %s" % (group, axis, curve(r)))


def dump_fighter(r, out):
    names = ("body_models body_sticker_models leg_models arm_a_models arm_b_models back_a_models "
             "back_b_models leg_motions body_motions arm_a_motions arm_b_motions arm_motion_class "
             "leg_graphs arm_a_graphs arm_b_graphs body_classes leg_classes arm_classes back_classes "
             "arm_a_blocks arm_b_blocks back_a_blocks back_b_blocks").split()
    for name in names:
        out.append("%s: %s" % (name, join(r.i32_list())))
    for _ in range(r.u32()):
        out.append("paint: %s" % join(r.i32_list()))
    for _ in range(r.u32()):
        v = r.take("<8i")
        out.append("build %s %r" % (join(v), r.text()))
    for _ in range(r.u32()):
        out.append("attachment %s" % join(r.f32s(3), g))
    for _ in range(r.u32()):
        asset = r.i32()
        points = [r.take("<3fi") for _ in range(r.u32())]
        out.append("muzzle %d%s" % (asset, "".join(" (%s %d)" % (join(p[:3], g), p[3]) for p in points)))
    for _ in range(r.u32()):
        out.append("block %d" % r.i32())
        for k in range(4):
            points = [r.take("<3fi") for _ in range(r.u32())]
            out.append("stream %d%s" % (k, "".join(" (%s %d)" % (join(p[:3], g), p[3]) for p in points)))
        frames = r.u8()
        opened, closed = r.i32(), r.i32()
        clip_present = r.u8()
        clip = r.i32()
        out.append("frames %d %d %d clip %d %d" % (frames, opened, closed, clip_present, clip))
        for _ in range(r.u32()):
            node, channel = r.i32(), r.u32()
            out.append("channel %d 0x%x" % (node, channel))
            for axis in "xyz":
                for group in ("rotate", "translate"):
                    out.append("%s %s %s" % (group, axis, curve(r)))
    for _ in range(r.u32()):
        head = r.take("<IiIi6f4i")
        children = r.i32_list()
        out.append("node 0x%x type %d flags 0x%x track %d translate %s rotate %s matrix %d spheres %d "
                   "remap %d f34 %d children %s" % (head[0], head[1], head[2], head[3], join(head[4:7], g),
                                                    join(head[7:10], g), head[10], head[11], head[12],
                                                    head[13], join(children)))


def dump_model(r, out):
    asset, first_slot = r.i32(), r.i32()
    out.append("asset %d first_slot %d" % (asset, first_slot))
    for m in range(r.u32()):
        slot = r.i32()
        out.append("model %d slot %d centre %s" % (m, slot, join(r.f32s(3), g)))
        for _ in range(r.u32()):
            v = r.take("<6f4B2f")
            out.append("vertex %s normal %s colour %s uv %s" % (join(v[0:3], g), join(v[3:6], g), join(v[6:10]),
                                                               join(v[10:12], g)))
        out.append("indices %s" % join(r.take("<%dH" % r.u32())))
        for _ in range(r.u32()):
            f = r.take("<I4I4iIfII")
            name = r.text()
            c = r.f32s(6)
            out.append("section flags %d layer %s tex %s ambient %d power %s triangles %d %d texture %r "
                       "center %s half %s" % (f[0], join(f[1:5]), join(f[5:9]), f[9], g(f[10]), f[11], f[12], name,
                                              join(c[:3], g), join(c[3:], g)))
        for _ in range(r.u32()):
            n = r.take("<i9f4iI6f")
            out.append("node parent %d t %s e %s s %s sections %d %d opaque %d middle %d flags %d center %s half %s"
                       % (n[0], join(n[1:4], g), join(n[4:7], g), join(n[7:10], g), n[10], n[11], n[12], n[13],
                          n[14], join(n[15:18], g), join(n[18:21], g)))


def dump_plan(r, out):
    count = r.u32()
    out.append("packs %d" % count)
    for _ in range(count):
        start = r.pos
        name = r.text()
        assets = []
        for _ in range(r.u32()):
            kind, asset_id = r.i32(), r.i32()
            asset_name = r.text()
            assets.append("asset %d %d %r %d" % (kind, asset_id, asset_name, r.i32()))
        out.append("pack %r %d bytes" % (name, r.pos - start))
        out.extend(assets)
    count = r.u32()
    out.append("textures %d" % count)
    for _ in range(count):
        path, form = r.text(), r.text()
        width, height = r.i32(), r.i32()
        out.append("texture %r %r %d %d" % (path, form, width, height))
    count = r.u32()
    out.append("sources %d" % count)
    for _ in range(count):
        out.append("source %r" % r.text())


def dump_manifest(r, out):
    count = r.u32()
    out.append("rows %d" % count)
    for _ in range(count):
        asset_id = r.i32()
        kind, file, pack = r.text(), r.text(), r.text()
        first, slots, texture_set = r.take("<3i")
        out.append("row %d %r %r %r %d %d %d" % (asset_id, kind, file, pack, first, slots, texture_set))


def main():
    kind, path = sys.argv[1], sys.argv[2]
    with open(path, "rb") as f:
        r = Reader(f.read())
    out = []
    try:
        {"stage": dump_stage, "collision": dump_collision, "motion": dump_motion,
         "fighter": dump_fighter, "model": dump_model, "plan": dump_plan,
         "manifest": dump_manifest}[kind](r, out)
    except ValueError as e:
        print("payload: %s" % e)
        return 1
    if r.pos != len(r.data):
        print("payload: %d bytes after the last field" % (len(r.data) - r.pos))
        return 1
    print("bytes %d" % len(r.data))
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
