#!/usr/bin/env python3
"""Whether a cut sprite is Pillow's crop of its sheet.

Usage: ui_images_crop.py SHEET.png SPRITE.png LEFT TOP RIGHT BOTTOM
Exits 0 when the sprite's RGBA pixels are those of the sheet's crop box, 1 otherwise."""

import sys

from PIL import Image

if len(sys.argv) != 7:
    sys.exit(__doc__)
box = tuple(int(v) for v in sys.argv[3:7])
with Image.open(sys.argv[1]) as sheet, Image.open(sys.argv[2]) as sprite:
    want = sheet.convert("RGBA").crop(box)
    got = sprite.convert("RGBA")
    if want.size != got.size or want.tobytes() != got.tobytes():
        print("sprite %s differs from the crop %s of %s" % (sys.argv[2], box, sys.argv[1]))
        sys.exit(1)
