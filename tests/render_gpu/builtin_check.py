"""Checks the renderer's built-in bytes against tables written out here.

quads FILE COLOUR: the 1,104-byte vertex buffer, COLOUR the overlay colour 0xAARRGGBB.
wave FILE PHASE: the 64 x 64 wave texels (two bytes each) for a phase, within 1.
Prints "ok" or the first differences; exits 1 on a difference.
"""
import struct
import sys

import numpy as np


def screen_quad_table():
    left, right, top, bottom = -1.003125, 1.0, 1.0041667, -1.0
    corners = [(left, bottom, 0, 1), (left, top, 0, 0), (right, bottom, 1, 1), (right, top, 1, 0)]

    def pairs_of(kind, cx, cy):
        if kind == "plain":
            return [(cx, cy), (160 * cx, 120 * cy), (640 * cx, 480 * cy), (640 * cx, 480 * cy)]
        if kind == "resolve":
            return [(160 * cx, 120 * cy), (640 * cx, 480 * cy), (640 * cx, 480 * cy), (0, 0)]
        w, h = (640, 480) if kind == "tap640" else (320, 240)
        bx, by = w * cx, h * cy
        return [(bx + 1, by + 1), (bx - 1, by - 1), (bx - 1, by + 1), (bx + 1, by - 1)]

    table = {}
    for offset, kind in ((0, "plain"), (192, "tap640"), (384, "tap320"), (576, "resolve")):
        table[offset] = [(x, y, 0.0, 1.0) + tuple(c for p in pairs_of(kind, cx, cy) for c in p)
                         for x, y, cx, cy in corners]
    return table


def check_quads(path, colour):
    data = open(path, "rb").read()
    problems = []
    if len(data) != 1104:
        return ["%d bytes" % len(data)]
    for offset, vertices in screen_quad_table().items():
        for i, want in enumerate(vertices):
            got = struct.unpack_from("<12f", data, offset + 48 * i)
            if not np.allclose(got, want, rtol=0, atol=1e-6):
                problems.append("quad %d vertex %d: %s != %s" % (offset, i, got, want))
    white = (255, 255, 255, 255)
    rgba = ((colour >> 16) & 255, (colour >> 8) & 255, colour & 255, colour >> 24)
    screen = {
        768: [((-1, 480), (0, 480), white), ((-1, -1), (0, 0), white), ((640, 480), (640, 480), white),
              ((640, -1), (640, 0), white)],
        880: [((0, 480), (0, 0), rgba), ((0, 0), (0, 0), rgba), ((640, 480), (0, 0), rgba),
              ((640, 0), (0, 0), rgba)],
        992: [((-0.5, 479.5), (0, 1), white), ((-0.5, -0.5), (0, 0), white), ((639.5, 479.5), (1, 1), white),
              ((639.5, -0.5), (1, 0), white)],
    }
    for offset, vertices in screen.items():
        for i, (xy, uv, c) in enumerate(vertices):
            got = struct.unpack_from("<4f4B2f", data, offset + 28 * i)
            want = xy + (0.0, 1.0) + c + uv
            if not np.allclose(got, want, rtol=0, atol=1e-6):
                problems.append("quad %d vertex %d: %s != %s" % (offset, i, got, want))
    return problems


def check_wave(path, phase):
    data = np.frombuffer(open(path, "rb").read(), dtype=np.int8).reshape(64, 64, 2)
    i = np.arange(64, dtype=np.float32)
    wave = np.sin(i * np.float32(0.7853982) + np.float32(phase)).astype(np.float32)
    want = ((64 - i.astype(np.float64)) * 0.015625) * ((wave.astype(np.float64) + 1.0) * 0.5) * 50.0
    want = np.trunc(want)
    problems = []
    for row in range(64):
        if np.any(np.abs(data[row, :, 0].astype(np.float64) - want[row]) > 1) or np.any(data[row, :, 1] != 0):
            problems.append("row %d: %s, want %d" % (row, data[row, :4, 0], want[row]))
    return problems


def main():
    mode, path, value = sys.argv[1:4]
    problems = check_quads(path, int(value, 0)) if mode == "quads" else check_wave(path, float(value))
    if problems:
        print("\n".join(problems[:8]))
        sys.exit(1)
    print("ok")


main()
