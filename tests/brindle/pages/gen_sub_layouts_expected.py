#!/usr/bin/env python3
"""The parts of a slider's and a choice row's box, from the closed forms of their
sub-layouts; prints the C++ tables (rectangles as x, y, w, h)."""

RECTS = [(100.0, 200.0, 500.0, 80.0), (0.0, 0.0, 120.0, 40.0), (37.5, 12.25, 900.0, 150.0)]


def slider(x, y, w, h, box, buttons):
    right, bottom = x + w, y + h
    o = 80.0 if buttons else 0.0
    out = {}
    bw = 0.0
    if box:
        bw = min(0.28 * w, 120.0)
        out["box"] = (max(x + 12.0, right - bw - 12.0 - o), y + 0.2 * h, bw, 24.0)
    if buttons:
        bh = min(0.35 * h, 24.0)
        out["left"] = (right - 84.0, bottom - bh - 8.0, 32.0, bh)
        out["right"] = (right - 44.0, bottom - bh - 8.0, 32.0, bh)
    c = bw + 18.0 if box else 0.1 * w
    out["track"] = (x + 0.08 * w, right - (c + o), bottom - 14.0)
    return out


def choice(x, y, w, h, box, alt):
    right, bottom = x + w, y + h
    aw = min(0.12 * w, 44.0)
    ah = min(0.4 * h, 24.0)
    ay = bottom - ah - 12.0
    rx = right - aw - 12.0
    lx = rx - aw - 6.0
    vh = min(0.35 * h, 26.0)
    out = {
        "left": (lx, ay, aw, ah),
        "right": (rx, ay, aw, ah),
        "value": (x + 16.0, max(y + 0.55 * h, min(ay - vh - 0.04 * h, y + 0.8 * h)), max(lx - 6.0 - (x + 16.0), 20.0), vh),
    }
    if box:
        bw = min(0.2 * w, 110.0)
        bx = right - bw - 12.0
        by = y + 0.18 * h
        out["box"] = (bx, by, bw, 24.0)
        if alt:
            out["alt"] = (bx, by, bw, 24.0)
            out["box"] = (bx - (10.0 + bw), by, bw, 24.0)
    return out


def f(v):
    return "{" + ", ".join(f"{c:.4f}f" for c in v) + "}"


NONE = "{0.0f, 0.0f, 0.0f, 0.0f}"
print("// slider: rect, box, buttons -> box, left, right, track x0, x1, y")
for r in RECTS:
    for box in (False, True):
        for buttons in (False, True):
            s = slider(*r, box, buttons)
            print(f"    {{{f(r)}, {str(box).lower()}, {str(buttons).lower()}, {f(s['box']) if box else NONE}, "
                  f"{f(s['left']) if buttons else NONE}, {f(s['right']) if buttons else NONE}, {f(s['track'])}}},")
print("// choice: rect, box, alt -> left, right, value, box, alt")
for r in RECTS:
    for box, alt in ((False, False), (True, False), (True, True), (False, True)):
        c = choice(*r, box, alt)
        print(f"    {{{f(r)}, {str(box).lower()}, {str(alt).lower()}, {f(c['left'])}, {f(c['right'])}, {f(c['value'])}, "
              f"{f(c['box']) if 'box' in c else NONE}, {f(c['alt']) if 'alt' in c else NONE}}},")
