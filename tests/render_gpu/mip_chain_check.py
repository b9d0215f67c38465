"""The RGBA mip chain by a numpy box filter, for the renderer's texture tests.

Usage: mip_chain_check.py WIDTH HEIGHT IN.raw OUT.raw
       mip_chain_check.py --time WIDTH HEIGHT   (prints the best of five chains in ms)
Reads WIDTH x HEIGHT RGBA8 texels and writes every level down to 1 x 1, back to back: each
texel of the next level is (the sum of a 2 x 2 square + 2) >> 2, rows and columns past the
last level's edge clamped to it.
"""
import sys
import time

import numpy as np


def next_level(level):
    h, w, _ = level.shape
    nh, nw = max(1, h >> 1), max(1, w >> 1)
    rows = np.minimum(np.arange(2 * nh), h - 1)
    cols = np.minimum(np.arange(2 * nw), w - 1)
    square = level[rows][:, cols].astype(np.uint32)
    sums = square[0::2, 0::2] + square[1::2, 0::2] + square[0::2, 1::2] + square[1::2, 1::2]
    return ((sums + 2) >> 2).astype(np.uint8)


def chain(level):
    out = [level]
    while level.shape[0] > 1 or level.shape[1] > 1:
        level = next_level(level)
        out.append(level)
    return out


def time_chain(width, height):
    level = np.random.default_rng(1).integers(0, 256, (height, width, 4), dtype=np.uint8)
    best = None
    for _ in range(5):
        start = time.perf_counter()
        chain(level)
        ms = (time.perf_counter() - start) * 1000.0
        best = ms if best is None else min(best, ms)
    print(f"{best:.3f}")


def main():
    if sys.argv[1] == "--time":
        time_chain(int(sys.argv[2]), int(sys.argv[3]))
        return
    width, height = int(sys.argv[1]), int(sys.argv[2])
    level = np.fromfile(sys.argv[3], dtype=np.uint8).reshape(height, width, 4)
    with open(sys.argv[4], "wb") as f:
        f.write(b"".join(part.tobytes() for part in chain(level)))


if __name__ == "__main__":
    main()
