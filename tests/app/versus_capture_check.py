#!/usr/bin/env python3
"""Checks one capture of a split-screen versus fight with Pillow and numpy.

Usage: versus_capture_check.py <png> <width> <height> <x0,y0,x1,y1> ...

The rectangles are the views in pixels (right and bottom edges exclusive). Checks: the
picture is width x height, fully opaque and not one flat colour; every view holds more than
one colour; the two first views differ; every row and column that no view covers is black.
Prints "ok" or one line per fault and exits 1."""

import sys

import numpy as np
from PIL import Image


def main():
    path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    views = [tuple(int(v) for v in arg.split(",")) for arg in sys.argv[4:]]
    image = Image.open(path)
    faults = []
    if image.mode != "RGBA":
        faults.append(f"mode {image.mode}, want RGBA")
    pixels = np.asarray(image.convert("RGBA"))
    if image.size != (width, height):
        faults.append(f"size {image.size[0]}x{image.size[1]}, want {width}x{height}")
    if pixels[..., 3].min() != 255:
        faults.append(f"not opaque: alpha down to {pixels[..., 3].min()}")
    rgb = pixels[..., :3].reshape(-1, 3)
    if (rgb == rgb[0]).all():
        faults.append(f"one flat colour {tuple(rgb[0])}")
    covered = np.zeros(pixels.shape[:2], dtype=bool)
    crops = []
    for x0, y0, x1, y1 in views:
        crop = pixels[y0:y1, x0:x1, :3].reshape(-1, 3)
        crops.append(pixels[y0:y1, x0:x1, :3])
        covered[y0:y1, x0:x1] = True
        if crop.size == 0 or (crop == crop[0]).all():
            faults.append(f"view {x0},{y0},{x1},{y1} is one flat colour")
    if len(crops) >= 2 and crops[0].shape == crops[1].shape and (crops[0] == crops[1]).all():
        faults.append("the first two views are the same picture")
    outside = pixels[..., :3][~covered]
    if outside.size and outside.max() != 0:
        ys, xs = np.nonzero((pixels[..., :3].max(axis=2) != 0) & ~covered)
        faults.append(f"{len(ys)} lit pixels outside the views, first at {xs[0]},{ys[0]}")
    for fault in faults:
        print(fault)
    if not faults:
        print("ok")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
