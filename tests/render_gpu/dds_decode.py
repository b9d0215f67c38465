"""Writes a DDS file of one 4 x 4 block-compressed picture and decodes it.

dds_decode.py FOURCC BLOCKFILE OUT.png WIDTH HEIGHT: FOURCC is DXT1, DXT5 or BC7; the picture
is scaled to WIDTH x HEIGHT with nearest sampling and saved as an RGB PNG.
"""
import struct
import sys

from PIL import Image


def dds(fourcc, block):
    flags = 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000
    dx10 = fourcc == "BC7"
    pixel_format = struct.pack("<II4sIIIII", 32, 0x4, b"DX10" if dx10 else fourcc.encode(), 0, 0, 0, 0, 0)
    header = struct.pack("<IIIIIII44x", 124, flags, 4, 4, len(block), 0, 1) + pixel_format
    header += struct.pack("<IIIII", 0x1000, 0, 0, 0, 0)
    extra = struct.pack("<IIIII", 98, 3, 0, 1, 0) if dx10 else b""  # BC7_UNORM, 2D
    return b"DDS " + header + extra + block


def main():
    fourcc, block_file, out, width, height = sys.argv[1:6]
    block = open(block_file, "rb").read()
    path = out + ".dds"
    with open(path, "wb") as f:
        f.write(dds(fourcc, block))
    picture = Image.open(path).convert("RGB")
    picture.resize((int(width), int(height)), Image.NEAREST).save(out)


main()
