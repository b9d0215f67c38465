#!/usr/bin/env python3
"""Writes setup_shapes_expected.inc: the setup screen's outlines, fans, line quads, bar
fills and drop-zone dashes from an independent model in doubles. Run from this folder."""

import math

PI = 3.1415927


def outline(x, y, w, h, radius):
    r = min(radius, w / 2, h / 2)
    centres = [(x + w - r, y + r), (x + w - r, y + h - r), (x + r, y + h - r), (x + r, y + r)]
    points = []
    for c, (cx, cy) in enumerate(centres):
        for k in range(7):
            a = (90 * c - 90 + 15 * k) * PI / 180
            points.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return points


def fan(x, y, w, h, radius):
    o = outline(x, y, w, h, radius)
    return [(x + w / 2, y + h / 2)] + o + [o[0]]


def quad(fx, fy, tx, ty):
    dx, dy = tx - fx, ty - fy
    length = math.hypot(dx, dy)
    if not length > 0.001:
        length = 0.001
    nx, ny = -dy / length * 1.25, dx / length * 1.25
    return [(fx + nx, fy + ny), (tx + nx, ty + ny), (tx - nx, ty - ny), (fx - nx, fy - ny)]


def fill(progress, width):
    p = max(0, min(1000, progress))
    return p * (width - 12) / 1000


def dashes():
    rects = []
    for k in range(32):
        x = 198 + 28 * k
        w = min(1082 - x, 16)
        rects.append((x, 250, w, 3))
        rects.append((x, 609, w, 3))
    for k in range(13):
        y = 250 + 28 * k
        if 612 - y < 16:
            rects.append((198, y, 3, 612 - y))
            rects.append((1079, y, 3, 612 - y))
            break
        rects.append((198, y, 3, 16))
        rects.append((1079, y, 3, 16))
    return rects


def points_text(name, points):
    body = ",\n".join("    {%.6ff, %.6ff}" % p for p in points)
    return "inline const std::vector<SDL_FPoint> %s = {\n%s,\n};\n" % (name, body)


def main():
    out = ["// Written by gen_setup_shapes_expected.py; do not edit.\n"]
    out.append(points_text("kExpectedPanelOutline", outline(184, 236, 912, 390, 18)))
    out.append(points_text("kExpectedLowOutline", outline(40, 100, 200, 12, 8)))
    out.append(points_text("kExpectedButtonOutline", outline(216, 664, 260, 66, 14)))
    out.append(points_text("kExpectedBarFan", fan(232, 430, 816, 50, 8)))
    out.append(points_text("kExpectedLineQuad", quad(10, 20, 13, 24)))
    out.append(points_text("kExpectedDotQuad", quad(5, 5, 5, 5)))
    fills = [(p, fill(p, 816)) for p in (-5, 0, 2, 1000, 1200)]
    out.append("struct ExpectedFill {\n    int progress;\n    float width;\n};\n")
    out.append("inline const ExpectedFill kExpectedFills[] = {\n%s,\n};\n" %
               ",\n".join("    {%d, %.6ff}" % f for f in fills))
    body = ",\n".join("    {%.1ff, %.1ff, %.1ff, %.1ff}" % r for r in dashes())
    out.append("inline const std::vector<SDL_FRect> kExpectedDashes = {\n%s,\n};\n" % body)
    with open("setup_shapes_expected.inc", "w") as f:
        f.write("\n".join(out))


main()
