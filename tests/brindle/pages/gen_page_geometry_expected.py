#!/usr/bin/python3
"""Draws what page_geometry_test.cpp expects of a fixture page whose texts are empty: boxes,
focus highlights, slider tracks, knobs and step buttons, choice-row arrows, text boxes,
carets and the focus marker, worked out again from the widgets' numbers and drawn with
Pillow's ImageDraw.

    gen_page_geometry_expected.py SCENE PICTURE.png BASE.png

PICTURE is the whole page; BASE is the same without the arrow and marker lines, which
may stand a pixel off (the renderer and Pillow round a line's ends and step along it
differently)."""
import math
import struct
import sys

from PIL import Image, ImageDraw

SIZE = 1000


def f32(value):
    """The nearest float: the page code works in single precision."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def add(a, b):
    return f32(f32(a) + f32(b))


def sub(a, b):
    return f32(f32(a) - f32(b))


def mul(a, b):
    return f32(f32(a) * f32(b))


def div(a, b):
    return f32(f32(a) / f32(b))


def channel(value):
    return max(0, min(255, value))


# The layout objects, in fractions of the view.
OBJECTS = {
    420: (0.1, 0.1, 0.4, 0.06),
    421: (0.1, 0.3, 0.4, 0.08),
    422: (0.1, 0.5, 0.4, 0.08),
    423: (0.55, 0.1, 0.4, 0.06),
    424: (0.55, 0.3, 0.4, 0.08),
    425: (0.1, 0.7, 0.4, 0.08),
    426: (0.55, 0.5, 0.4, 0.08),
    427: (0.55, 0.7, 0.4, 0.08),
}

BG = (24, 24, 32, 255)
TEXT = (220, 220, 230, 255)
FOCUS = (120, 170, 255, 255)


def widget(wid, kind, slot, **fields):
    w = {"id": wid, "kind": kind, "slot": slot, "bg": BG, "text": TEXT, "focus": FOCUS,
         "value": None, "min": 0.0, "max": 1.0, "steps": False, "show_track": True,
         "edit": False, "alt_edit": False, "label": False}
    w.update(fields)
    return w


# The same page as page_geometry_test.cpp's.
WIDGETS = [
    widget(1, 1, 420),
    widget(2, 1, 423, bg=(250, 250, 250, 255), text=(40, 40, 48, 255), focus=(255, 140, 0, 255)),
    widget(3, 3, 421, value=0.25, steps=True, edit=True),
    widget(4, 4, 424, edit=True, alt_edit=True),
    widget(5, 0, 422, label=True),
    widget(6, 5, 425, label=True, edit=True),
    widget(7, 1, 426, bg=(40, 80, 120, 128)),
    widget(8, 3, 427, value=3.0, min=2.0, max=2.0),
]

# name: (focus, edited widget, on its second box, caret_time, marker_time)
SCENES = {
    "button": (1, 0, False, 0.0, 0.0),
    "light_button": (2, 0, False, 0.0, 0.3),
    "translucent_button": (7, 0, False, 0.0, 0.0),
    "slider_edit": (3, 3, False, 0.25, 0.0),
    "slider_edit_caret_off": (3, 3, False, 0.75, 0.0),
    "field_edit": (6, 6, False, 1.25, 0.0),
    "choice_alt_edit": (4, 4, True, 0.25, 1.0),
}


class Canvas:
    """SDL's software renderer as Pillow: fills take x, y, w and h each truncated, at
    least one pixel; a blend adds the source and the kept part of the destination, each
    rounded down; a frame is four one-pixel strips that meet without overlap."""

    def __init__(self):
        self.image = Image.new("RGB", (SIZE, SIZE), (0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)
        self.lines = []

    def fill(self, x, y, w, h, colour):
        x0, y0 = int(x), int(y)
        x1 = min(x0 + max(int(w), 1), SIZE)
        y1 = min(y0 + max(int(h), 1), SIZE)
        if x1 <= x0 or y1 <= y0:
            return
        r, g, b, a = colour
        if a == 255:
            self.draw.rectangle([x0, y0, x1 - 1, y1 - 1], fill=(r, g, b))
            return
        keep = 255 - a
        lut = [c * a // 255 + d * keep // 255 for c in (r, g, b) for d in range(256)]
        part = self.image.crop((x0, y0, x1, y1)).point(lut)
        self.image.paste(part, (x0, y0))

    def frame(self, x, y, w, h, colour):
        right = sub(add(x, w), 1.0)
        bottom = sub(add(y, h), 1.0)
        self.fill(x, y, sub(right, x), 1.0, colour)
        self.fill(right, y, 1.0, sub(bottom, y), colour)
        self.fill(add(x, 1.0), bottom, sub(right, x), 1.0, colour)
        self.fill(x, add(y, 1.0), 1.0, sub(bottom, y), colour)

    def caret(self, x, y0, y1, colour):
        self.draw.line([(x, y0), (x, y1)], fill=colour[:3])

    def line(self, x0, y0, x1, y1, colour):
        # Drawn after the base picture is taken.
        self.lines.append(([(round_half_out(x0), round_half_out(y0)),
                            (round_half_out(x1), round_half_out(y1))], colour[:3]))


def round_half_out(v):
    return int(math.floor(v + 0.5)) if v >= 0 else -int(math.floor(-v + 0.5))


def rect_of(slot):
    fx, fy, fw, fh = OBJECTS[slot]
    return (mul(fx, SIZE), mul(fy, SIZE), mul(fw, SIZE), mul(fh, SIZE))


def highlight(bg):
    r, g, b, _ = bg
    luminance = int(0.2126 * r + 0.7152 * g + 0.0722 * b)
    delta = -18 if luminance > 150 else 22
    return (channel(r + delta), channel(g + delta), channel(b + delta), 70)


def arrow_button(canvas, rect, left, bg, fg):
    x, y, w, h = rect
    canvas.fill(x, y, w, h, (channel(bg[0] + 12), channel(bg[1] + 14), channel(bg[2] + 18), 255))
    fg = (fg[0], fg[1], fg[2], 255)
    canvas.frame(x, y, w, h, fg)
    cx = add(x, div(w, 2.0))
    cy = add(y, div(h, 2.0))
    r = mul(-0.22 if left else 0.22, w)
    tip = add(cx, r)
    back = sub(cx, mul(0.4, r))
    top = sub(cy, mul(0.32, h))
    bottom = add(cy, mul(0.32, h))
    canvas.line(tip, cy, back, top, fg)
    canvas.line(tip, cy, back, bottom, fg)
    canvas.line(back, top, back, bottom, fg)


def caret_on(caret_time):
    return caret_time - math.floor(caret_time) < 0.5


def text_box(canvas, rect, w, highlighted, caret):
    x, y, bw, bh = rect
    canvas.fill(x, y, bw, bh, (24, 26, 36, 255))
    frame = (w["focus"][0], w["focus"][1], w["focus"][2], 255) if highlighted else (80, 90, 110, 255)
    canvas.frame(x, y, bw, bh, frame)
    if highlighted and caret:
        # The text is empty, so the caret stands where it would start.
        right = int(add(x, bw))
        caret_x = int(x) + 6
        if caret_x >= right - 5:
            caret_x = right - 6
        canvas.caret(caret_x, int(y) + 2, int(add(y, bh)) - 2, w["text"])


def slider(canvas, rect, w, editing, caret):
    x, y, rw, rh = rect
    right = add(x, rw)
    bottom = add(y, rh)
    buttons = 80.0 if w["steps"] else 0.0
    box = None
    if w["edit"]:
        bw = min(mul(0.28, rw), 120.0)
        box = (max(add(x, 12.0), sub(sub(sub(right, bw), 12.0), buttons)), add(y, mul(0.2, rh)), bw, 24.0)
        room = add(bw, 18.0)
    else:
        room = mul(0.1, rw)
    ts = add(x, mul(0.08, rw))
    te = sub(right, add(room, buttons))
    yt = sub(bottom, 14.0)
    if w["value"] is None or not w["show_track"]:
        return
    span = sub(w["max"], w["min"])
    t = min(max(div(sub(w["value"], w["min"]), span), 0.0), 1.0) if span > 0.0 else 0.0
    canvas.fill(ts, sub(yt, 2.0), sub(te, ts), 4.0, (55, 60, 78, 255))
    canvas.fill(ts, sub(yt, 2.0), mul(sub(te, ts), t), 4.0, (130, 185, 255, 255))
    knob = sub(add(ts, mul(sub(te, ts), t)), 6.0)
    canvas.fill(knob, sub(yt, 9.0), 12.0, 18.0, (235, 238, 245, 255))
    canvas.frame(knob, sub(yt, 9.0), 12.0, 18.0, (30, 35, 46, 255))
    if box is not None:
        text_box(canvas, box, w, editing, caret)
    if w["steps"]:
        bh = min(mul(0.35, rh), 24.0)
        by = sub(sub(bottom, bh), 8.0)
        arrow_button(canvas, (sub(right, 84.0), by, 32.0, bh), True, w["bg"], w["text"])
        arrow_button(canvas, (sub(right, 44.0), by, 32.0, bh), False, w["bg"], w["text"])


def choice(canvas, rect, w, editing, alt, caret):
    x, y, rw, rh = rect
    right = add(x, rw)
    bottom = add(y, rh)
    aw = min(mul(0.12, rw), 44.0)
    ah = min(mul(0.4, rh), 24.0)
    ay = sub(sub(bottom, ah), 12.0)
    right_x = sub(sub(right, aw), 12.0)
    left_x = sub(sub(right_x, aw), 6.0)
    arrow_button(canvas, (left_x, ay, aw, ah), True, w["bg"], w["text"])
    arrow_button(canvas, (right_x, ay, aw, ah), False, w["bg"], w["text"])
    if not w["edit"]:
        return
    bw = min(mul(0.2, rw), 110.0)
    bx = sub(sub(right, bw), 12.0)
    by = add(y, mul(0.18, rh))
    main_x = bx
    if w["alt_edit"]:
        main_x = sub(bx, add(10.0, bw))
    text_box(canvas, (main_x, by, bw, 24.0), w, editing and not alt, caret)
    if w["alt_edit"]:
        text_box(canvas, (bx, by, bw, 24.0), w, editing and alt, caret)


def draw_widget(canvas, w, focus, edited, alt, caret):
    x, y, rw, rh = rect_of(w["slot"])
    if w["kind"] != 0:
        canvas.fill(x, y, rw, rh, w["bg"])
        canvas.frame(x, y, rw, rh, w["text"])
        if w["id"] == focus:
            canvas.fill(x, y, rw, rh, highlight(w["bg"]))
            f = w["focus"]
            canvas.frame(sub(x, 2.0), sub(y, 2.0), add(rw, 4.0), add(rh, 4.0), f)
            inner = (channel(f[0] + 10), channel(f[1] + 10), channel(f[2] + 10), f[3])
            canvas.frame(add(x, 1.0), add(y, 1.0), sub(rw, 2.0), sub(rh, 2.0), inner)
    editing = edited == w["id"]
    if w["kind"] == 5 and w["edit"] and editing and caret:
        # The empty label still takes a line of 22 above the field's.
        line_y = int(y) + 6 + (22 if w["label"] else 0)
        canvas.caret(int(x) + 16, line_y + 1, line_y + 20, w["text"])
    if w["kind"] == 3:
        slider(canvas, (x, y, rw, rh), w, editing, caret)
    if w["kind"] == 4:
        choice(canvas, (x, y, rw, rh), w, editing, alt, caret)


def draw_marker(canvas, focused, marker_time):
    x, y, w, h = rect_of(focused["slot"])
    mid = add(y, div(h, 2.0))
    left = sub(x, 28.0)
    right = add(add(x, w), 28.0)
    s = mul(3.0, math.sin(mul(6.0, marker_time)))
    colour = focused["focus"]

    def arrowhead(tip, back):
        canvas.line(tip, mid, back, sub(mid, 7.0), colour)
        canvas.line(tip, mid, back, add(mid, 7.0), colour)
        canvas.line(back, sub(mid, 7.0), back, mid, colour)
        canvas.line(back, add(mid, 7.0), back, mid, colour)

    left_tip = add(left, s)
    arrowhead(left_tip, sub(left_tip, 18.0))
    right_tip = sub(right, s)
    arrowhead(right_tip, add(right_tip, 18.0))


def main():
    scene, picture, base = sys.argv[1], sys.argv[2], sys.argv[3]
    focus, edited, alt, caret_time, marker_time = SCENES[scene]
    canvas = Canvas()
    caret = caret_on(caret_time)
    for w in WIDGETS:
        draw_widget(canvas, w, focus, edited, alt, caret)
    draw_marker(canvas, next(w for w in WIDGETS if w["id"] == focus), marker_time)
    canvas.image.save(base)
    for points, colour in canvas.lines:
        canvas.draw.line(points, fill=colour)
    canvas.image.save(picture)


if __name__ == "__main__":
    main()
