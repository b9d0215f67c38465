#!/usr/bin/env python3
"""Made-up system pictures for the systemdata family's tests, and Pillow's reading of them.

Usage:
  system_picture_fixtures.py make DIR
      writes the TGA files (by struct) and BMP files (by Pillow and ImageMagick) of the tests,
      and DIR.pillow32.alpha beside DIR, the alpha bytes of the 32-bit BMP that Pillow writes
  system_picture_fixtures.py decode FILE OUT
      writes Pillow's RGBA reading of FILE: width and height as two little-endian 32-bit
      numbers, then the rows top to bottom
"""

import os
import random
import struct
import subprocess
import sys

from PIL import Image


def tga(image_type=2, width=2, height=2, depth=24, descriptor=0, image_id=b"", colour_map_type=0,
        pixels=None, cut=0):
    """An uncompressed TGA: the header, the image ID, then the stored rows as given."""
    header = struct.pack("<BBBHHBHHHHBB", len(image_id), colour_map_type, image_type, 0, 0, 0, 0, 0,
                         width, height, depth, descriptor)
    assert len(header) == 18
    if pixels is None:
        pixels = bytes((7 * i + 3) % 256 for i in range(width * height * depth // 8))
    data = header + image_id + pixels
    return data[:len(data) - cut] if cut else data


def gradient(width, height, seed, alpha):
    rng = random.Random(seed)
    picture = Image.new("RGBA" if alpha else "RGB", (width, height))
    picture.putdata([tuple(rng.randrange(256) for _ in range(4 if alpha else 3))
                     for _ in range(width * height)])
    return picture


def make(folder):
    os.makedirs(folder, exist_ok=True)

    def put(name, data):
        open(os.path.join(folder, name), "wb").write(data)

    # 2 x 2, bottom row stored first: B, G, R of (0, 1), (1, 1), then (0, 0), (1, 0).
    put("bottom_first.tga", tga(pixels=bytes([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12])))
    put("top_first.tga", tga(descriptor=0x20, pixels=bytes([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12])))
    put("alpha.tga", tga(width=3, height=2, depth=32, descriptor=0x28))
    put("odd.tga", tga(width=5, height=3, depth=24, image_id=b"made-up id"))
    # Bit 4 asks for right-to-left rows: not read, the rows stay left to right.
    put("mirrored.tga", tga(width=3, height=2, depth=24, descriptor=0x10))
    put("run_length.tga", tga(image_type=10))
    put("sixteen.tga", tga(depth=16))
    put("short.tga", tga(width=3, height=3, cut=1))
    put("header_only.tga", tga(width=0, height=0)[:17])
    put("empty.tga", b"")
    # A colour-map type byte is not read, and no colour map is skipped.
    put("colour_map.tga", tga(colour_map_type=1, image_id=b"x"))
    put("zero_wide.tga", tga(width=0, height=4))
    put("A.TGA", tga())
    # Two names of one stem, and a name without a dot.
    put("twin.tga", tga(width=3, height=1, depth=32, descriptor=0x20))
    gradient(2, 2, 4, False).save(os.path.join(folder, "twin.bmp"))
    gradient(7, 5, 5, False).save(os.path.join(folder, "nodot"), format="BMP")
    gradient(7, 5, 1, False).save(os.path.join(folder, "pillow24.bmp"))
    # Pillow reads a 32-bit BMP's fourth bytes as padding; they are the picture's alpha.
    with_alpha = gradient(6, 3, 2, True)
    with_alpha.save(os.path.join(folder, "pillow32.bmp"))
    open(folder.rstrip("/") + ".pillow32.alpha", "wb").write(with_alpha.getchannel("A").tobytes())
    gradient(9, 4, 3, True).save(os.path.join(folder, "source.png"))
    subprocess.run(["convert", os.path.join(folder, "source.png"), os.path.join(folder, "magick.bmp")],
                   check=True)
    subprocess.run(["convert", os.path.join(folder, "source.png"), "-alpha", "off",
                    "BMP3:" + os.path.join(folder, "magick_bmp3.bmp")], check=True)
    os.remove(os.path.join(folder, "source.png"))
    put("not_a_picture.bmp", b"BM" + bytes(40))


def decode(path, out):
    # A TGA has no magic: an ID length of 10 reads as a PCX file to a guess.
    picture = Image.open(path, formats=["TGA"] if path.lower().endswith(".tga") else None).convert("RGBA")
    open(out, "wb").write(struct.pack("<II", picture.width, picture.height) + picture.tobytes())


def main():
    if sys.argv[1] == "make":
        make(sys.argv[2])
        return 0
    if sys.argv[1] == "decode":
        decode(sys.argv[2], sys.argv[3])
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
