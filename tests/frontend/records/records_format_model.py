#!/usr/bin/env python3
"""The records' number and time layouts and their rows' reveal, worked out independently:
Python's own digit grouping and divmod, with digit d as glyph 100 + d and unit u as glyph
200 + u, and the reveal's colours in numpy float32 as the game computes them.

Each input line is "number VALUE FLAGS", "time FRAMES" or "reveal CADENCE TIMER ROW"; each
answer line is the glyph codes (the number's thirteen, "|" and the suffix for a number), or
the row's colour and then the sweep bar's colour and width, or "none" without a bar."""

import sys

import numpy as np

f32 = np.float32
YELLOW, WHITE = 0xFFFFD300, 0xFFFFFFFF


def colour_lerp(a, b, t):
    t = min(max(f32(t), f32(0)), f32(1))
    out = b & 0xFF000000
    for shift in (16, 8, 0):
        x, y = f32((a >> shift) & 0xFF), f32((b >> shift) & 0xFF)
        out |= int(x * (f32(1) - t) + y * t) << shift
    return out


def steps(cadence, seconds):
    return max(1, int(f32(cadence) * f32(seconds)))


def reveal(cadence, timer, row):
    b = timer + int(f32(-0.3) * f32(cadence)) - row * int(f32(0.2) * f32(cadence))
    shown = f32(max(b, 0))
    a = min(255, int(shown / f32(steps(cadence, 1.5)) * f32(255)))
    g = min(255, int(shown / f32(steps(cadence, 5.0)) * f32(255)))
    colour = (colour_lerp(YELLOW, WHITE, f32(g) / f32(255)) & 0xFFFFFF) | (a << 24)
    if not 1 <= a <= 63:
        return f"{colour} none"
    lum = 255 - 4 * a
    alpha, width = 127, f32(1)
    if lum <= 128:
        alpha = int(f32(lum) * f32(0.5))
        width = f32(1) if lum > 95 else f32(lum) / f32(96)
    bar = (colour_lerp(YELLOW, WHITE, f32(a) / f32(255)) & 0xFFFFFF) | (alpha << 24)
    return f"{colour} {bar} {float(width):.6f}"

BLANK, SEPARATOR, TIME_SEPARATOR = 200, 203, 204


def glyph(ch):
    return SEPARATOR if ch == "," else 100 + int(ch)


def number(value, flags):
    if flags & 4:
        value = min(value, 99_999_999) * 10
    glyphs = [glyph(ch) for ch in f"{value:013,}"]
    assert len(glyphs) == 13
    for i in range(12):
        if glyphs[i] not in (100, SEPARATOR):
            break
        glyphs[i] = BLANK
    for flag, suffix in ((4, [207]), (8, [202]), (0x10, [201]), (0x20, [BLANK, 205]), (0x40, [BLANK, 206])):
        if flags & flag:
            break
    else:
        suffix = []
    return glyphs, suffix


def time(frames):
    hours, rest = divmod(frames, 216_000)
    hours = min(hours, 99)
    minutes, rest = divmod(rest, 3_600)
    seconds = rest // 60
    text = f"{hours:02d}:{minutes:02d}:{seconds:02d}"
    return [TIME_SEPARATOR if ch == ":" else 100 + int(ch) for ch in text]


for line in sys.stdin:
    words = line.split()
    if words[0] == "number":
        glyphs, suffix = number(int(words[1]), int(words[2], 0))
        print(" ".join(map(str, glyphs)) + " |" + "".join(f" {g}" for g in suffix))
    elif words[0] == "time":
        print(" ".join(map(str, time(int(words[1])))))
    else:
        print(reveal(int(words[1]), int(words[2]), int(words[3])))
