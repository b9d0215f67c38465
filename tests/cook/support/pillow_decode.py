#!/usr/bin/env python3
"""Decodes a file of BCn blocks with Pillow, block by block, for the cook's tests.

Usage: pillow_decode.py N IN OUT, N the Pillow BCn number (1 BC1, 3 BC3, 4 BC4, 5 BC5, 7 BC7).
Writes each block's 16 pixels in row order: RGBA for 1, 3 and 7, one byte for 4, RGB for 5.
"""

import sys

from PIL import Image

MODES = {1: ("RGBA", 8, 4), 3: ("RGBA", 16, 4), 4: ("L", 8, 1), 5: ("RGB", 16, 3), 7: ("RGBA", 16, 4)}
ROW = 256  # blocks per picture row


def main():
    n = int(sys.argv[1])
    mode, size, channels = MODES[n]
    data = open(sys.argv[2], "rb").read()
    count = len(data) // size
    rows = (count + ROW - 1) // ROW
    data += bytes(rows * ROW * size - len(data))
    picture = Image.frombytes(mode, (4 * ROW, 4 * rows), data, "bcn", n).tobytes()
    stride = 4 * ROW * channels
    out = bytearray()
    for b in range(count):
        bx, by = b % ROW, b // ROW
        for y in range(4):
            start = (4 * by + y) * stride + 4 * bx * channels
            out += picture[start:start + 4 * channels]
    open(sys.argv[3], "wb").write(bytes(out))


if __name__ == "__main__":
    main()
