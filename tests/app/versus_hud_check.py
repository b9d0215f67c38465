#!/usr/bin/env python3
"""Checks that a versus capture draws the HUD's gauges where its layout table puts them,
independently of the program.

Usage: versus_hud_check.py <hud.sexp> <images.sexp> <images dir> <with.png> <without.png>
                           <width> <height> <energy> <durability> <x,y,w,h> ...

HUD.SEXP is the data folder's HUD layout file as the fight read it, IMAGES.SEXP the image list
that names each sprite id's picture under IMAGES DIR. WITH is the shot as drawn, WITHOUT the
same frame of the same fight drawn with the gauge rows' sprites taken out of the layout. Each
X,Y,W,H is a view's frame on the 640 x 480 base (the rectangle the renderer places the view's
sprites in), one per view. ENERGY and DURABILITY are the gauges' ratios at the shot (0 to 1).

The model: the view count picks the layout table (one view "hud_layout_1p", two
"hud_layout_2p", more "hud_layout_4p"). Rows 0 to 3 are the energy bar and frame and the
durability bar and frame; a row is drawn at its x, y (whole units), its picture's size times
(width factor x scale_x, scale_y), the bars' width factor being 9 and 16 with one view and
7.25 and 12.75 otherwise times the gauge's ratio, the frames' 1; a bar of ratio 0 is not drawn.
A sprite at x, y of view frame R lands at
s * (R.x + (x - 32) * R.w / (R.w - 1) + 0.5) across (likewise down, with 16 and R.h) with
s = min(W / 640, H / 480), on a 4:3 capture, where nothing is widened; a pixel is covered when
its centre is inside, and nothing outside R is drawn.

Checks: each row's rectangle lies inside its view; the pixels that differ between the two
shots lie in the rows' rectangles; in each rectangle they reach all four edges and cover
most of it. Prints what it found; exits 1 on a failed check."""

import math
import os
import re
import sys

import numpy as np
from PIL import Image

from capture_diff import changed_pixels, no_stray_pixels

GAUGE_ROWS = 4
BAR_FACTORS = {True: {0: 9.0, 2: 16.0}, False: {0: 7.25, 2: 12.75}}  # by one view
SAFE_INSET = (32.0, 16.0)
# The model is exact to the pixel; of a rectangle's pixels this part must change (a drawn
# pixel may by chance match the scene behind it).
COVER_SHARE = 0.9


def parse_sexp(text):
    text = re.sub(r";[^\n]*", "", text)
    tokens = re.findall(r'\(|\)|"[^"]*"|[^\s()]+', text)
    stack, top = [], []
    for token in tokens:
        if token == "(":
            stack.append(top)
            top = []
        elif token == ")":
            done, top = top, stack.pop()
            top.append(done)
        else:
            top.append(token)
    return top


def value(form, key, default, convert):
    for child in form:
        if isinstance(child, list) and child and child[0] == key and len(child) > 1:
            try:
                return convert(child[1])
            except ValueError:
                return default
    return default


def layout_rows(path, name):
    for form in parse_sexp(open(path).read()):
        if isinstance(form, list) and len(form) > 1 and form[0] == "table" and form[1] == name:
            return [{"sprite": value(row, "sprite", -1, int), "x": value(row, "x", 0.0, float),
                     "y": value(row, "y", 0.0, float), "scale_x": value(row, "scale_x", 1.0, float),
                     "scale_y": value(row, "scale_y", 1.0, float)}
                    for row in form if isinstance(row, list) and row and row[0] == "row"]
    return None


def picture_sizes(path, folder):
    sizes = {}
    for form in parse_sexp(open(path).read()):
        if not (isinstance(form, list) and form and form[0] == "image"):
            continue
        ident = value(form, "id", None, int)
        file = value(form, "file", None, lambda t: t.strip('"'))
        if ident is None or file is None:
            continue
        with Image.open(os.path.join(folder, file)) as picture:
            sizes[ident] = picture.size
    return sizes


def axis_pixels(start, length, frame_at, frame_len, s, edge):
    """The first and one-past-last pixel whose centres a sprite edge pair covers."""
    def place(u):
        return s * (frame_at + u * frame_len / (frame_len - 1.0) + 0.5)
    a, b = place(start - edge), place(start - edge + length)
    return int(math.ceil(a - 0.5)), int(math.ceil(b - 0.5))


def main(argv):
    hud, images, folder, with_path, without_path = argv[1:6]
    width, height = int(argv[6]), int(argv[7])
    ratios = {0: float(argv[8]), 2: float(argv[9])}
    frames = [tuple(float(v) for v in arg.split(",")) for arg in argv[10:]]
    if width * 3 != height * 4 or not frames:
        print(f"the model needs a 4:3 capture and a view, got {width}x{height} and {len(frames)} views")
        return 1
    one_view = len(frames) == 1
    table = "hud_layout_1p" if one_view else "hud_layout_2p" if len(frames) == 2 else "hud_layout_4p"
    rows = layout_rows(hud, table)
    if rows is None or len(rows) < GAUGE_ROWS:
        print(f"{hud}: no table {table} with {GAUGE_ROWS} rows")
        return 1
    sizes = picture_sizes(images, folder)
    s = min(width / 640.0, height / 480.0)
    changed = changed_pixels(with_path, without_path)
    print(f"{table}: {int(changed.sum())} pixels differ without the gauges' sprites")
    allowed = np.zeros(changed.shape, dtype=bool)
    ok = True
    for v, (fx, fy, fw, fh) in enumerate(frames):
        sx0, sy0 = int(math.floor(s * fx)), int(math.floor(s * fy))
        sx1, sy1 = int(math.ceil(s * (fx + fw))), int(math.ceil(s * (fy + fh)))
        for k, row in enumerate(rows[:GAUGE_ROWS]):
            if row["sprite"] not in sizes:
                print(f"  view {v} row {k}: sprite {row['sprite']} is not in the image list")
                ok = False
                continue
            tw, th = sizes[row["sprite"]]
            factor = BAR_FACTORS[one_view].get(k, 1.0) * ratios.get(k, 1.0)
            if factor == 0.0:
                print(f"  view {v} row {k}: sprite {row['sprite']} at ratio 0, not drawn")
                continue
            x0, x1 = axis_pixels(math.floor(row["x"]), tw * factor * row["scale_x"], fx, fw, s, SAFE_INSET[0])
            y0, y1 = axis_pixels(math.floor(row["y"]), th * row["scale_y"], fy, fh, s, SAFE_INSET[1])
            if not (sx0 <= x0 < x1 <= sx1 and sy0 <= y0 < y1 <= sy1):
                print(f"  view {v} row {k}: {x0},{y0},{x1},{y1} is not inside the view {sx0},{sy0},{sx1},{sy1}")
                ok = False
                continue
            allowed[y0:y1, x0:x1] = True
            share = float(changed[y0:y1, x0:x1].mean())
            ys, xs = np.nonzero(changed[y0:y1, x0:x1])
            seen = (x0 + xs.min(), y0 + ys.min(), x0 + xs.max() + 1, y0 + ys.max() + 1) if len(xs) else None
            print(f"  view {v} row {k}: sprite {row['sprite']} predicted {x0},{y0},{x1},{y1}, changed "
                  f"{'none' if seen is None else ','.join(str(int(c)) for c in seen)}, {share:.2f} of it")
            # The changed pixels reach every edge of the rectangle and fill most of it.
            if seen != (x0, y0, x1, y1) or share < COVER_SHARE:
                ok = False
    if not no_stray_pixels(changed, allowed, "the gauges"):
        ok = False
    print("ok" if ok else "failed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
