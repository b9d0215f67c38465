"""The talk canvas's blend written out in numpy: reads quads (one a line: key x y w h
left top right bottom sheet_w sheet_h colour alpha order, in draw order) and the picture
file of key 0 ("-" for none), and writes the 640 x 480 RGBA result as raw bytes. With a
fourth argument --seconds it prints the seconds the blend took (the benchmark's peer)."""
import sys
import time

import numpy as np
from PIL import Image

W, H = 640, 480
f32 = np.float32


def round_away(v):
    return np.where(v - np.floor(v) >= 0.5, np.ceil(v), np.floor(v))


def blend_round(v):
    return np.clip(round_away(v), 0, 255)


def clipped(order):
    u = order & 0xFFFFFFFF
    return u < 0x1000 or u > 0x7FFF


def texel(pos, size, sheet):
    if not sheet > 0:
        return np.zeros(pos.shape, dtype=np.int64)
    t = pos * float(size) / float(sheet)
    t = np.where(np.isnan(t), 0.0, t)
    return np.clip(np.trunc(np.clip(t, -1.0, size)), 0, size - 1).astype(np.int64)


def main():
    quads_path, picture_path, out_path = sys.argv[1:4]
    if picture_path == "-":
        pic = np.zeros((1, 1, 4), dtype=np.float64)
    else:
        pic = np.asarray(Image.open(picture_path).convert("RGBA"), dtype=np.float64)
    quads = open(quads_path).read().splitlines()
    start = time.perf_counter()
    ph, pw = pic.shape[0], pic.shape[1]
    canvas = np.zeros((H, W, 4), dtype=np.float64)
    canvas[:, :, 3] = 255
    for line in quads:
        v = line.split()
        key = int(v[0])
        x, y, w, h, l, t, r, b, sw, sh = (f32(s) for s in v[1:11])
        colour = int(v[11])
        alpha = f32(v[12])
        order = int(v[13])
        X, Y = int(np.floor(x)), int(np.floor(y))
        Wd, Hd = int(round_away(float(w))), int(round_away(float(h)))
        if clipped(order):
            j0, j1, i0, i1 = max(X, 32), min(X + Wd, 608), max(Y, 16), min(Y + Hd, 464)
        else:
            j0, j1, i0, i1 = max(X, 0), min(X + Wd, W), max(Y, 0), min(Y + Hd, H)
        if j0 >= j1 or i0 >= i1:
            continue
        k = float(colour >> 24) / 255.0 * float(alpha)
        mc = np.array([((colour >> 16) & 255) / 255.0, ((colour >> 8) & 255) / 255.0, (colour & 255) / 255.0])
        region = canvas[i0:i1, j0:j1, :]
        if key < 0:
            if not k > 0:
                continue
            region[:, :, :3] = blend_round(region[:, :, :3] * (1.0 - k) + mc * k * 255.0)
            region[:, :, 3] = 255
            continue
        hs = float(f32(r - l)) / Wd if Wd > 0 else 0.0
        vs = float(f32(b - t)) / Hd if Hd > 0 else 0.0
        cols = texel((np.arange(j0, j1) - X + 0.5) * hs + float(l), pw, sw)
        rows = texel((np.arange(i0, i1) - Y + 0.5) * vs + float(t), ph, sh)
        tex = pic[rows][:, cols]
        u = tex[:, :, 3] / 255.0 * k
        on = u > 0
        for c in range(3):
            blended = blend_round(tex[:, :, c] / 255.0 * mc[c] * u * 255.0 + region[:, :, c] * (1.0 - u))
            region[:, :, c] = np.where(on, blended, region[:, :, c])
        region[:, :, 3] = np.where(on, 255, region[:, :, 3])
    pixels = np.clip(canvas, 0, 255).astype(np.uint8).tobytes()
    if sys.argv[4:5] == ["--seconds"]:
        print(time.perf_counter() - start)
    open(out_path, "wb").write(pixels)


main()
