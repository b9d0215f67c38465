"""Pillow's alpha_composite of each source colour over its opaque destination: reads lines
of "dest_r dest_g dest_b src_r src_g src_b src_a" and prints the result's r g b a a line."""
import sys

from PIL import Image

for line in open(sys.argv[1]):
    v = [int(s) for s in line.split()]
    dst = Image.new("RGBA", (1, 1), (v[0], v[1], v[2], 255))
    src = Image.new("RGBA", (1, 1), (v[3], v[4], v[5], v[6]))
    print(*Image.alpha_composite(dst, src).getpixel((0, 0)))
