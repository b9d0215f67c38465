"""Reads the setup window's captures of a first run: the progress bar fills as the setup
goes on and never empties.

Usage: e2e_setup_shots_check.py SHOTS_FOLDER [PICTURE]

The captures are SHOTS_FOLDER/setup_<frame>.png of the setup's 1280 x 960 canvas (any
window size of that shape). The bar's well spans x 235..1045 and y 433..477; its fill
starts at x 238, and along the bar's middle row every pixel of the fill differs from the
well's colour (4, 10, 34), stripes included. A capture without the bar's white rim on row 431
(the drop zone before the copy is dropped) is passed by. Prints "setup shots: N with the bar, fill F0 to
F1 of 804" and copies the capture whose fill is nearest half the last one's to PICTURE when
given; exits 1 with the faults listed when fewer than three captures show the bar, when a
fill is below the one before it, or when the bar never moves.
"""

import os
import re
import shutil
import sys

import numpy
from PIL import Image

kCanvas = (1280, 960)
kWell = numpy.array([4, 10, 34])
kFillStart, kFillEnd, kRow = 238, 1042, 455
kRimRow = 431
kWellLeft, kWellRight = 235, 1045


def bar_fill(path):
    """The fill's width in canvas units, or None when the capture shows no bar."""
    image = numpy.asarray(Image.open(path).convert("RGB")).astype(int)
    h, w = image.shape[:2]
    scale_x, scale_y = w / kCanvas[0], h / kCanvas[1]
    y = int(round(kRow * scale_y))
    row = image[y]
    # The bar's white rim above the well, and the well at both ends: else the working panel
    # isn't showing (the drop zone's panel is much the well's colour).
    rim = image[int(round(kRimRow * scale_y))]
    white = sum(1 for x in range(kFillStart, kFillEnd) if rim[int(round(x * scale_x))].min() > 200)
    if white < 0.95 * (kFillEnd - kFillStart):
        return None
    ends = [row[int(round(x * scale_x))] for x in (kWellLeft + 1, kWellRight - 1)]
    if any(numpy.abs(end - kWell).max() > 6 for end in ends):
        return None
    filled = 0
    for x in range(kFillStart, kFillEnd):
        if numpy.abs(row[int(round(x * scale_x))] - kWell).max() > 6:
            filled += 1
    return filled


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    folder = sys.argv[1]
    shots = []
    for name in os.listdir(folder):
        m = re.fullmatch(r"setup_(\d+)\.png", name)
        if m:
            shots.append((int(m.group(1)), os.path.join(folder, name)))
    shots.sort()
    fills = []
    for frame, path in shots:
        fill = bar_fill(path)
        if fill is not None:
            fills.append((frame, fill, path))
    faults = []
    if len(fills) < 3:
        faults.append("%d captures show the bar, of %d" % (len(fills), len(shots)))
    for (f0, a, _), (f1, b, _) in zip(fills, fills[1:]):
        if b < a:
            faults.append("the bar empties from %d at frame %d to %d at frame %d" % (a, f0, b, f1))
    if fills and fills[0][1] == fills[-1][1]:
        faults.append("the bar stays at %d from frame %d to %d" % (fills[0][1], fills[0][0], fills[-1][0]))
    for fault in faults:
        print("setup shots: " + fault)
    if faults:
        return 1
    if len(sys.argv) == 3:
        half = fills[-1][1] / 2
        picked = min(fills, key=lambda f: abs(f[1] - half))
        shutil.copyfile(picked[2], sys.argv[2])
    print("setup shots: %d with the bar, fill %d to %d of %d" % (len(fills), fills[0][1], fills[-1][1],
                                                                kFillEnd - kFillStart))
    return 0


if __name__ == "__main__":
    sys.exit(main())
