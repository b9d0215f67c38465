#!/usr/bin/env python3
"""Picture files and checks for the texture cook's tests, with Pillow and numpy.

write RAW W H OUT: writes W x H RGBA bytes as OUT (PNG or TGA by its extension).
check RAW W H DATA FORMAT LEVELS: rebuilds the mip chain of the RGBA bytes as a 2x2 box
  filter ((sum + 2) >> 2, the last column or row repeated where a level is odd, down to
  1 x 1), decodes each level of the cooked DATA with Pillow (FORMAT 1 BC1, 2 BC3, 3 BC7)
  and prints, per level, its size and its RGBA PSNR against the chain. Exits 1 when the
  data's size is not the sum of the levels' block sizes.
"""

import sys

import numpy as np
from PIL import Image


def chain(pixels, levels):
    out = [pixels]
    for _ in range(levels - 1):
        last = out[-1].astype(np.int64)
        h, w = last.shape[:2]
        nh, nw = max(h >> 1, 1), max(w >> 1, 1)
        ys0 = np.minimum(2 * np.arange(nh), h - 1)
        ys1 = np.minimum(2 * np.arange(nh) + 1, h - 1)
        xs0 = np.minimum(2 * np.arange(nw), w - 1)
        xs1 = np.minimum(2 * np.arange(nw) + 1, w - 1)
        s = (last[ys0][:, xs0] + last[ys0][:, xs1] + last[ys1][:, xs0] + last[ys1][:, xs1] + 2) >> 2
        out.append(s.astype(np.uint8))
    return out


def main():
    if sys.argv[1] == "write":
        raw, w, h, path = sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
        data = open(raw, "rb").read()
        Image.frombytes("RGBA", (w, h), data).save(path)
        return 0
    raw, w, h, path, fmt, levels = sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5], int(
        sys.argv[6]), int(sys.argv[7])
    pixels = np.frombuffer(open(raw, "rb").read(), np.uint8).reshape(h, w, 4)
    data = open(path, "rb").read()
    block, n = {1: (8, 1), 2: (16, 3), 3: (16, 7)}[fmt]
    offset = 0
    for i, ref in enumerate(chain(pixels, levels)):
        lh, lw = ref.shape[:2]
        size = ((lw + 3) // 4) * ((lh + 3) // 4) * block
        level = data[offset:offset + size]
        offset += size
        bw, bh = 4 * ((lw + 3) // 4), 4 * ((lh + 3) // 4)
        decoded = np.array(Image.frombytes("RGBA", (bw, bh), level, "bcn", n))[:lh, :lw]
        mse = ((decoded.astype(np.float64) - ref) ** 2).mean()
        psnr = 99.0 if mse == 0 else 10 * np.log10(255 * 255 / mse)
        print("%d %d %.3f" % (lw, lh, psnr))
    return 0 if offset == len(data) else 1


if __name__ == "__main__":
    sys.exit(main())
