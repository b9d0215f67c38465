#!/usr/bin/env python3
"""Checks the scene's constant blocks and box culling against numpy.

Usage: check_constant_blocks.py FOLDER, where FOLDER holds inputs.txt (the inputs the
writers read, the blocks' offsets and sizes, culling cases) and arena.bin (the blocks).
Blocks are decoded with struct as little-endian floats; every expected value is
recomputed here in double from the inputs. Exit status 0 when everything matches.
"""
import math
import struct
import sys

import numpy as np


def read_inputs(path):
    values = {}
    lists = {}
    blocks = {}
    culls = []
    for line in open(path):
        parts = line.split()
        if not parts:
            continue
        key, rest = parts[0], parts[1:]
        if key == "block":
            blocks[rest[0]] = (int(rest[1]), int(rest[2]))
        elif key == "cull":
            culls.append([float(v) for v in rest[:-1]] + [int(rest[-1])])
        elif key in ("point_position", "point_colour", "point_range", "lamp"):
            lists.setdefault(key, []).append([float(v) for v in rest])
        else:
            values[key] = [float(v) for v in rest]
    return values, lists, blocks, culls


def matrix(flat):
    # Column-major storage: element 4c + r is row r of column c.
    return np.array(flat, dtype=np.float64).reshape(4, 4).T


def flat(m):
    return list(m.T.reshape(16))


def rgb(colour):
    colour = int(colour)
    return [((colour >> 16) & 255) / 255.0, ((colour >> 8) & 255) / 255.0, (colour & 255) / 255.0]


def normalise(v):
    v = np.asarray(v, dtype=np.float64)
    n = np.linalg.norm(v)
    return v / n if n > 0 else v


def as_float(word):
    return struct.unpack("<f", struct.pack("<I", int(word)))[0]


def main():
    folder = sys.argv[1]
    v, lists, blocks, culls = read_inputs(folder + "/inputs.txt")
    arena = open(folder + "/arena.bin", "rb").read()
    view = matrix(v["view"])
    proj = matrix(v["projection"])
    world = matrix(v["world"])
    mvp = proj @ view @ world
    inv_world = np.linalg.inv(world)
    inv_view = np.linalg.inv(view)
    eye = list(inv_view[:3, 3])
    direction = np.array(v["direction"])
    light = normalise(-direction)
    diffuse = v["diffuse"]
    ambient = v["ambient"]
    params = [int(w) for w in v["effect_params"]]
    pf = [as_float(w) for w in params]
    colour = rgb(v["colour"][0])
    phs = 1.0 / v["point_height_scale"][0]
    vr = v["view_rect"]
    rect = v["rect"]
    positions = np.array(lists["point_position"])
    ranges = [r[0] for r in lists["point_range"]]
    colours = [c[0] for c in lists["point_colour"]]
    bones = flat(np.eye(4)) * 18

    # Point lights: three nearest to the box centre below 10000, ties to the lowest index.
    centre = np.array(v["bounds_centre"])
    d = [float(np.linalg.norm(p - centre)) for p in positions]
    taken = []
    for _ in range(3):
        free = [i for i in range(6) if i not in taken and d[i] < 10000]
        if free:
            best = min(free, key=lambda i: (d[i], i))
            taken.append(best)
        else:
            taken.append(0)

    # The skinned block's nearest light and lamp for the fighter at the world's translation.
    at = world[:3, 3]
    near = [i for i in range(6) if np.linalg.norm(positions[i] - at) < 500]
    if near:
        n = min(near, key=lambda i: (np.linalg.norm(positions[i] - at), i))
        near_pos, near_range, near_colour = list(positions[n]), ranges[n], colours[n]
    else:
        near_pos = v["default_point_position"]
        near_range = v["default_point_range"][0]
        near_colour = v["default_point_colour"][0]
    lamps = [np.array(l) for l in lists.get("lamp", [])]
    lamp = None
    best = 500.0
    for l in lamps:
        dist = np.linalg.norm(l[0:3] - at)
        if dist < best:
            best, lamp = dist, l
    if lamp is None:
        lamp = np.array(v["default_lamp_position"] + [0.0] * 6)

    turn = np.eye(4)
    h = v["heading"][0]
    turn[0, 0], turn[0, 2], turn[2, 0], turn[2, 2] = math.cos(h), math.sin(h), -math.sin(h), math.cos(h)
    t = v["time"][0]
    w2 = pf[2]
    ws = v["warp_sphere"]
    effect_point = inv_world @ np.array(pf[0:3] + [1.0])
    effect_point = list(effect_point[:3] / effect_point[3])

    def raw(word):
        return ("raw", word)

    expected = {
        "ff_mesh": flat(world) + flat(view) + flat(proj)
        + list(direction) + [diffuse[0]] + diffuse + [0.0] + ambient + [1.0] + [1.0] * 4
        + colour + [1.0] + v["shade"] + [0.0] * 3,
        "fog": flat(mvp) + flat(world) + [phs, 0.0, 1.0, 0.5],
        "cockpit": flat(mvp) + [0.0, 1.0, raw(params[0]), raw(params[1])],
        "point": flat(mvp) + flat(world) + [0, 0.5, 1, 1] + list(light) + [0.0] + diffuse + [1.0]
        + ambient + [1.0]
        + sum([list(positions[i]) + [1.0] for i in taken], [])
        + [ranges[i] for i in taken] + [phs]
        + sum([rgb(colours[i]) + [0.0] for i in taken], []),
        "bump": flat(mvp) + flat(inv_world) + flat(world) + [0.001, 0.5, 0.0, 1.0]
        + list(normalise(inv_world[:3, :3] @ light)) + [0.25] + eye + [0.0],
        "reflect": flat(mvp) + flat(view @ world) + list(light) + [0.0] + diffuse + [1.0] + ambient + [1.0]
        + [1.0, 0.0, 5.0, 0.5],
        "seabump": flat(mvp) + [0.05 * math.cos(3 * t), -0.05 * math.sin(3 * t), 0.05 * math.sin(3 * t),
                                0.05 * math.cos(3 * t)] + [0.0] * 4,
        "skinned": flat(proj) + flat(view @ world) + bones + flat(view) + flat(np.linalg.inv(view @ turn))
        + list(normalise(view[:3, :3] @ light)) + [0.0] + [near_range, 0.0, 0.5, 1.0]
        + diffuse + [1.0] + ambient + [1.0] + list(near_pos) + [1.0] + list(lamp[0:3]) + [1.0]
        + list(lamp[3:6]) + [1.0] + rgb(near_colour) + [0.0] + list(lamp[6:9]) + [0.0],
        "shadow": flat(proj @ view) + flat(world) + bones + [0.5, 50.0, 0.0, 1.0]
        + list(normalise(direction)) + [0.0],
        "rainbow": flat(mvp) + list(light) + [0.0] + diffuse + [1.0] + ambient + [1.0]
        + [1.0, 0.0, raw(params[1]), 0.5] + [w2 - 0.6666, w2, w2 + 0.6666, 2.0]
        + [min(max(pf[0], 0.0), 1.0)] + [0.0] * 3,
        "effopt": flat(mvp) + flat(inv_world) + flat(world) + [0.5, 0.2, 0.0, 1.0]
        + [vr[2] / 2, -vr[3] / 2, vr[3] / 2, 0.0] + colour + [1.0]
        + list(normalise(inv_world[:3, :3] @ light) * diffuse[0]) + [0.0]
        + effect_point + [pf[3]] + [pf[3] + 4, 1.0, 0.25, 0.0] + [vr[0], vr[1], 0.0, 0.0]
        + eye + [0.0] + [0.0] * 3 + [raw(params[4])],
        "optical": flat(proj) + flat(view) + flat(world) + bones + [0.5, v["strength"][0], 0.0, 1.0]
        + [rect[2] / 2, -rect[3] / 2, rect[3] / 2, 0.0] + diffuse + [1.0] + list(light) + [1.0]
        + ws + [ws[3] + 4, 1.0, 0.25, 0.0] + [rect[0], rect[1], 0.0, 0.0] + ambient + [1.0],
    }

    failures = 0
    for name, want in expected.items():
        offset, size = blocks[name]
        if size != 4 * len(want):
            print("%s: %d bytes, expected %d" % (name, size, 4 * len(want)))
            failures += 1
            continue
        words = struct.unpack_from("<%dI" % (size // 4), arena, offset)
        floats = struct.unpack_from("<%df" % (size // 4), arena, offset)
        for i, w in enumerate(want):
            if isinstance(w, tuple):
                ok = words[i] == w[1]
                got = "0x%08x" % words[i]
            else:
                ok = math.isclose(floats[i], w, rel_tol=2e-5, abs_tol=2e-5)
                got = repr(floats[i])
            if not ok:
                print("%s: float %d (byte %d) is %s, expected %r" % (name, i, 4 * i, got, w))
                failures += 1

    vp = matrix(v["view_projection"])
    if not np.allclose(vp, proj @ view, rtol=1e-5, atol=1e-6):
        print("view_projection is not projection after view")
        failures += 1
    for case in culls:
        c, half = np.array(case[0:3]), np.array(case[3:6])
        w = np.eye(4)
        w[0, 0], w[2, 0], w[0, 2], w[2, 2] = case[6], case[7], case[8], case[9]
        got = case[10]
        if not half.any():
            want = 1
        else:
            m = vp @ w
            corners = []
            for k in range(8):
                p = c + half * np.array([1 if k & 1 else -1, 1 if k & 2 else -1, 1 if k & 4 else -1])
                x, y, z, q = m @ np.append(p, 1.0)
                if q != 0:
                    x, y, z = x / abs(q), y / abs(q), z / abs(q)
                else:
                    x, y, z = [(-2.0 if a < 0 else 2.0) for a in (x, y, z)]
                corners.append((x, y, z))
            corners = np.array(corners)
            out = (
                (corners[:, 2] < -1).all() or (corners[:, 2] > 1).all()
                or (corners[:, 0] > 1).all() or (corners[:, 0] < -1).all()
                or (corners[:, 1] > 1).all() or (corners[:, 1] < -1).all()
            )
            want = 0 if out else 1
        if got != want:
            print("cull case %s: box_in_view %d, expected %d" % (case[:6], got, want))
            failures += 1
    ins = sum(1 for case in culls if case[10] == 1)
    if culls and (ins == 0 or ins == len(culls)):
        print("culling cases are all on one side: %d of %d in view" % (ins, len(culls)))
        failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
