#!/usr/bin/env python3
"""Expected screen sprites and glare states of a scripted run of the screen overlays.

A model of the overlay queues and the sun glare written from their rules in double
precision, with the effects' random stream as integers. Writes screen_overlays_expected.inc:
  kOverlayScript: per update the sun direction, the view scale and the renderer's answer;
  kOverlayExpected: every sprite record of every update {update, key, src x0 y0 x1 y1,
    sheet w h, x y w h, colour, alpha, blend, centre x y, angle, flags};
  kOverlayFlare: per update {wide, state, previous, level, target, distance, seen}.
The test builds the same run (cells, pieces and queue requests below). Run from this folder:
python3 gen_screen_overlays_expected.py
"""
import math

CELLS = [(8 * i + 0.5, 4 * i + 0.25, 8 * i + 0.5 + 15.75 + i, 4 * i + 0.25 + 9.5 + 0.5 * i) for i in range(12)]
PIECES = [(0, 0.0, 1.0, 0x102030), (3, 0.5, 0.75, 0xFF0000), (11, 1.0, 2.0, 0x00FF00),
          (12, 0.3, 1.0, 0x0000FF), (-1, 0.3, 1.0, 0x0000FF), (5, 0.25, 0.5, 0xABCDEF)]
EXTENT = (320.0, 240.0, 288.0, 224.0)
REQUESTS = [(5, 0, 100.0, 2.0), (3, 0, 50.5, 1.25), (2, 0, 440.0, 5.0), (2, 1, 30.0, 0.0), (4, 1, 60.0, 0.0),
            (7, 2, 10.0, 1.0)]
BEHIND = (0.0, 0.0, -1.0)
A = (0.2, 0.15, 1.0)
B = (-0.5, -0.4, 0.7)
# (sun, view scale, screen scale)
SCRIPT = [(BEHIND, 1.0, 1.0), (A, 1.0, 1.0), (A, 1.0, 1.0), (A, 1.0, 1.0), (A, 1.0, 1.0), (A, 1.0, 1.0),
          (A, 1.0, 1.0), (A, 1.0, 1.0), (A, 1.0, 1.0), (A, 1.0, 0.0), (A, 1.0, 0.0), (A, 1.0, 0.0),
          (A, 1.0, 0.0), (A, 1.0, 0.0), (A, 2.0, 1.0), (B, 1.0, 1.0), (B, 1.0, 1.0), (B, 1.0, 1.0),
          (BEHIND, 1.0, 1.0), (B, 1.0, 0.5)]


class Rand:
    def __init__(self, state):
        self.state = state

    def next(self):
        self.state = (self.state * 214013 + 2531011) % 2**32
        return (self.state >> 16) & 0x7FFF

    def float(self, x):
        return self.next() * 2.0**-15 * x


def record(key, src, sheet, place, colour, alpha, blend, centre, angle, flags):
    return [key, *src, *sheet, *place, colour, alpha, blend, *centre, angle, flags]


def main():
    rand = Rand(0)
    queues = [[[0.0, 0, 0.0] for _ in range(10)] for _ in range(2)]
    for count, queue, position, speed in REQUESTS:
        if queue > 1:
            continue
        for e in queues[queue]:
            if e[1] <= 0:
                e[:] = [position + 10.0, count, speed]
                break
    fl = dict(state=0, prev=0, level=0, target=0, point=(0.0, 0.0), distance=9.0, depth=0.0, seen=False)
    rows = []
    flares = []
    for update, (sun, view_scale, screen_scale) in enumerate(SCRIPT):
        out = []
        for e in queues[0]:
            if e[1] == 0:
                continue
            a = e[0] + 21.0
            b = a + 1.0 + rand.float(1.0)
            y0, y1 = math.trunc(a), math.trunc(b)
            out.append(record(547, (32, y0, 608, y1), (640, 480), (32, e[0] + 16, 576, y1 - y0), 0xFFFFFFFF, 1.0,
                              258, (288, (b - a) * 0.5), 0.0, 0x1006))
            e[0] += e[2]
            e[1] = 0 if e[0] > 448.0 else e[1] - 1
        for i, e in enumerate(queues[1]):
            if e[1] == 0:
                continue
            k = (math.trunc(rand.float(8.0)) + i) % 8
            out.append(record(320, (0, k, 128, k + 1), (128, 8), (32, e[0] + 16, 640, 1), 0x80FFFFFF, 0.8, 259,
                              (320, 0.5), 0.0, 4))
            e[1] -= 1
        wide = len(out)
        glare(fl, out, sun, view_scale, screen_scale)
        for r in out:
            rows.append([update] + r)
        flares.append([wide, fl["state"], fl["prev"], fl["level"], fl["target"], fl["distance"], int(fl["seen"])])
    write(rows, flares)


def close(fl, screen_scale):
    fl["prev"] = fl["state"]
    if fl["distance"] > 2.5:
        fl["state"] = 0
        return
    seen_now = screen_scale >= 1.0
    if seen_now and fl["seen"]:
        if fl["state"] != 2:
            fl["state"] = 1
    elif fl["state"] != 3:
        fl["state"] = 0
    fl["seen"] = seen_now


def glare(fl, out, sun, view_scale, screen_scale):
    cx, cy, hx, hy = EXTENT
    n = math.sqrt(sum(c * c for c in sun))
    p = [c / n * view_scale for c in sun]
    point = (cx - 32 + p[0] * hx, cy - 16 - p[1] * hy)
    fl["point"] = point
    if p[2] < 0 or p[2] > 1:
        close(fl, screen_scale)
        return
    u = p[0] * (hx / hy) * 0.7777778 * 288 + 288
    v = 224 - p[1] * 224
    fl["distance"] = math.sqrt((u - 288) ** 2 + (v - 224) ** 2) / 364.85614
    fl["depth"] = p[2]
    s = fl["state"]
    if fl["prev"] == 0:
        if s == 1:
            s, fl["level"] = 2, 0
        else:
            fl["prev"] = s
            if s == 0:
                close(fl, screen_scale)
                return
    elif fl["prev"] == 1:
        if s == 0:
            s, fl["level"] = 3, fl["target"]
        else:
            fl["prev"] = s
    else:
        fl["prev"] = s
        if s == 0:
            close(fl, screen_scale)
            return
    if fl["distance"] > 2.5:
        fl["prev"], fl["state"] = s, 0
        return
    d = fl["distance"]
    fl["target"] = math.trunc((255 - math.trunc(d * 0.125 * 255)) * fl["depth"])
    step = fl["target"] // 5
    alpha = 0
    if s == 2:
        fl["level"] += step
        if fl["level"] > fl["target"]:
            fl["level"], s = fl["target"], 1
        alpha = fl["level"]
    elif s == 3:
        left = fl["level"] - step
        if left < step:
            fl["level"], s = 0, 0
        else:
            fl["level"] = left
        alpha = fl["level"]
    elif s == 1:
        alpha = fl["target"]
    high = (alpha % 256) << 24
    colour = high | 0xFFFFFF
    angle = math.sqrt((u - 576) ** 2 + (v - 448) ** 2) / 729.7123 * 6.2831855
    px, py = point

    def cell(i):
        l, t, r, b = CELLS[i]
        src = (math.trunc(l), math.trunc(t), math.trunc(r), math.trunc(b))
        return src, r - l, b - t, src[2] - src[0], src[3] - src[1]

    src, w, h, wt, ht = cell(0)
    g = 5 - d
    out.append(record(293, src, (128, 128), (px - w * g, py - h * g, wt * 2 * g, ht * 2 * g), colour, 1.0, 257,
                      (w * g, h * g), angle, 0x1D))
    src, w, h, wt, ht = cell(1)
    out.append(record(293, src, (128, 128), (px - 64, py - 64, wt * 2, ht * 2), colour, 1.0, 257, (w, h), -angle,
                      0x15))
    src, w, h, wt, ht = cell(2)
    g = 2 * (2.5 - d)
    out.append(record(293, src, (128, 128), (px - 32 * g, py - 32 * g, wt * g, ht * g), colour, 1.0, 257,
                      (w * g / 2, h * g / 2), 0.0, 0x15))
    ax, ay = 2 * ((cx - 32) - px), 2 * ((cy - 16) - py)
    for c, along, scale, rgb in PIECES:
        if c < 0 or c > 11:
            continue
        src, w, h, wt, ht = cell(c)
        cxp, cyp = w * scale / 2, h * scale / 2
        out.append(record(293, src, (128, 128), (px + along * ax - cxp, py + along * ay - cyp, wt * scale, ht * scale),
                          rgb | high, 1.0, 257, (cxp, cyp), 0.0, 0x15))
    fl["state"] = s
    close(fl, screen_scale)


def literal(v):
    text = "%.9g" % v
    if "." not in text and "e" not in text:
        text += ".0"
    return text


def write(rows, flares):
    with open("screen_overlays_expected.inc", "w") as f:
        f.write("// Written by gen_screen_overlays_expected.py; do not edit.\n\n")
        f.write("constexpr OverlayScriptRow kOverlayScript[] = {\n")
        for sun, view_scale, screen_scale in SCRIPT:
            f.write("    {{%s, %s, %s}, %s, %s},\n" % (*[literal(c) + "f" for c in sun], literal(view_scale) + "f",
                                                    literal(screen_scale) + "f"))
        f.write("};\n\nconstexpr OverlayExpectedRow kOverlayExpected[] = {\n")
        for r in rows:
            update, key = r[0], r[1]
            floats = [literal(x) for x in r[2:12]]
            colour = "0x%08Xu" % r[12]
            tail = [literal(r[13]), str(r[14]), literal(r[15]), literal(r[16]), literal(r[17]), "0x%Xu" % r[18]]
            f.write("    {%d, %d, {%s}, %s, %s},\n" % (update, key, ", ".join(floats), colour, ", ".join(tail)))
        f.write("};\n\nconstexpr OverlayFlareRow kOverlayFlare[] = {\n")
        for w, s, p, level, target, d, seen in flares:
            f.write("    {%d, %d, %d, %du, %du, %s, %s},\n" % (w, s, p, level, target, literal(d), "true" if seen else "false"))
        f.write("};\n")


main()
