#!/usr/bin/env python3
"""Reads a report's picture and a capture of the same paused fight with Pillow and numpy.

Usage: report_shot_check.py <shot.jpg> <paused.png> <x0,y0,x1,y1> <r,g,b>

The rectangle is a part of the pause menu's box in 640x480 menu units (right and bottom
edges exclusive), drawn in the solid colour r, g, b; each picture's own size scales it.
Prints the shot's format and width, then for the paused capture and then for the shot
whether the box shows: "menu" when most of the rectangle is near the colour, "no menu"
when almost none of it is, else the share. JPEG's rounding is allowed for."""

import sys

import numpy as np
from PIL import Image

NEAR = 48  # per channel
MENU_SHARE = 0.6
NO_MENU_SHARE = 0.02


def box_share(image, rect, colour):
    rgb = np.asarray(image.convert("RGB")).astype(np.int32)
    height, width = rgb.shape[:2]
    x0, y0, x1, y1 = rect
    sx, sy = width / 640.0, height / 480.0
    part = rgb[int(y0 * sy) : int(y1 * sy), int(x0 * sx) : int(x1 * sx)]
    if part.size == 0:
        return 0.0
    near = (np.abs(part - np.array(colour)) <= NEAR).all(axis=2)
    return float(near.mean())


def verdict(share):
    if share >= MENU_SHARE:
        return "menu"
    if share <= NO_MENU_SHARE:
        return "no menu"
    return f"{share:.3f} of the box"


def main():
    shot_path, paused_path = sys.argv[1], sys.argv[2]
    rect = tuple(int(v) for v in sys.argv[3].split(","))
    colour = tuple(int(v) for v in sys.argv[4].split(","))
    shot = Image.open(shot_path)
    paused = Image.open(paused_path)
    print(shot.format, shot.size[0])
    print("paused:", verdict(box_share(paused, rect, colour)))
    print("shot:", verdict(box_share(shot, rect, colour)))


if __name__ == "__main__":
    main()
