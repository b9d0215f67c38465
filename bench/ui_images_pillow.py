#!/usr/bin/env python3
"""The floor of the menu sprites' cutting: Pillow's crop().save() over the same rectangles of
the same decoded sheets.

Usage: ui_images_pillow.py SHEETS_DIR RECTS OUT_DIR
  SHEETS_DIR holds <n>.png, the decoded sheets; RECTS has one "sheet left top right bottom"
  line a sprite. Loads the sheets (not timed), then cuts and saves every sprite as
  OUT_DIR/<i>.png and prints the seconds that took."""

import os
import sys
import time

from PIL import Image

sheets_dir, rects_path, out_dir = sys.argv[1:4]
rects = [tuple(int(v) for v in line.split()) for line in open(rects_path)]
sheets = {}
for sheet, *_ in rects:
    if sheet not in sheets:
        with Image.open(os.path.join(sheets_dir, "%d.png" % sheet)) as picture:
            sheets[sheet] = picture.convert("RGBA")
os.makedirs(out_dir, exist_ok=True)
start = time.perf_counter()
for i, (sheet, left, top, right, bottom) in enumerate(rects):
    sheets[sheet].crop((left, top, right, bottom)).save(os.path.join(out_dir, "%d.png" % i))
print("%.6f" % (time.perf_counter() - start))
