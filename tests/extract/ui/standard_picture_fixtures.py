#!/usr/bin/env python3
"""Made-up Media/systemdata pictures for the menu family's TGA and BMP readers, and two
independent readings of them.

Usage:
  standard_picture_fixtures.py make DIR
      writes the fixture files of the tests into DIR, all by struct
  standard_picture_fixtures.py pillow FILE OUT
  standard_picture_fixtures.py magick FILE OUT
      writes Pillow's or ImageMagick's RGBA reading of FILE: width and height as two
      little-endian 32-bit numbers, then the rows top to bottom
"""

import os
import struct
import subprocess
import sys


def noise(count, seed):
    return bytes((seed * 31 + 17 * i + (i * i) % 251) % 256 for i in range(count))


def tga(width, height, depth, descriptor, image_id=b"", seed=1):
    header = struct.pack("<BBBHHBHHHHBB", len(image_id), 0, 2, 0, 0, 0, 0, 0, width, height, depth, descriptor)
    return header + image_id + noise(width * height * depth // 8, seed)


def bmp(width, height, depth, rows=None, table=b"", header_size=40, colours_used=0, seed=2, cut=0,
        pixel_offset=None):
    """A BI_RGB BMP: file header, an info header of 40 bytes (header_size only as stated), the
    colour table, then the rows as stored (bottom row first), each padded to 4 bytes."""
    row = (depth * abs(width) // 8 + 3) // 4 * 4
    if rows is None:
        stored = abs(width) * depth // 8
        data = b"".join(noise(stored, seed + y) + bytes(row - stored) for y in range(abs(height)))
    else:
        data = rows
    offset = 14 + 40 + len(table) if pixel_offset is None else pixel_offset
    info = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, depth, 0, len(data), 2835, 2835,
                       colours_used, 0)
    head = struct.pack("<2sIHHI", b"BM", (offset + len(data)) % (1 << 32), 0, 0, offset)
    out = head + info + table + data
    return out[:len(out) - cut] if cut else out


def palette(count):
    return b"".join(bytes([(5 * i) % 256, (97 * i + 3) % 256, (255 - 7 * i) % 256, 0]) for i in range(count))


def make(folder):
    os.makedirs(folder, exist_ok=True)

    def put(name, data):
        open(os.path.join(folder, name), "wb").write(data)

    put("tga24_bottom.tga", tga(5, 3, 24, 0x00, seed=3))
    put("tga24_top.tga", tga(5, 3, 24, 0x20, image_id=b"id", seed=4))
    put("tga32_bottom.tga", tga(4, 3, 32, 0x08, seed=5))
    put("tga32_top.tga", tga(4, 3, 32, 0x28, seed=6))
    put("tga8.tga", tga(3, 2, 8, 0x20, seed=7))
    put("tga_zero_wide.tga", tga(0, 4, 24, 0))
    put("tga_short.tga", tga(5, 3, 24, 0)[:-1])
    put("tga_sixteen.tga", tga(2, 2, 16, 0))
    # 8 bits: 5 indices a row, padded to 8; the full 256-entry table.
    put("bmp8.bmp", bmp(5, 3, 8, rows=b"".join(bytes([(40 * y + 9 * x) % 256 for x in range(5)]) + bytes(3)
                                              for y in range(3)), table=palette(256)))
    # A 16-entry table, every index below 16.
    put("bmp8_sixteen.bmp", bmp(6, 2, 8, rows=b"".join(bytes([(3 * y + 5 * x) % 16 for x in range(6)]) + bytes(2)
                                                      for y in range(2)),
                                table=palette(16), colours_used=16))
    # The same with an index past the table and past the file's end.
    put("bmp8_index_past_end.bmp", bmp(6, 2, 8, rows=bytes([1, 2, 3, 4, 5, 6, 0, 0, 1, 2, 3, 200, 5, 6, 0, 0]),
                                       table=palette(16), colours_used=16))
    # A header size that puts the colour table past the end (and wraps in 32 bits).
    put("bmp8_table_past_end.bmp", bmp(4, 2, 8, rows=bytes(8), table=palette(4), header_size=0xFFFFFFF8))
    # 3 pixels of 24 bits: 9 bytes padded to 12.
    put("bmp24.bmp", bmp(3, 2, 24, seed=8))
    put("bmp32_clear.bmp", bmp(3, 2, 32, rows=b"".join(bytes([10 * i, 20 + i, 200 - i, 0]) for i in range(6))))
    put("bmp32_alpha.bmp", bmp(2, 2, 32, rows=bytes([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16])))
    put("bmp_negative_height.bmp", bmp(3, -2, 24))
    put("bmp_negative_width.bmp", bmp(-3, 2, 24))
    put("bmp_truncated.bmp", bmp(3, 2, 24, cut=1))
    put("bmp_zero_wide.bmp", bmp(0, 2, 24))
    put("bmp_zero_high.bmp", bmp(3, 0, 24))
    put("bmp_sixteen.bmp", bmp(2, 2, 16))
    put("bmp_compressed.bmp", bmp(2, 2, 24)[:30] + struct.pack("<I", 1) + bmp(2, 2, 24)[34:])
    # 65535 x 65535 claimed over 60 bytes.
    put("bmp_huge.bmp", bmp(65535, 65535, 24, rows=bytes(6)))
    put("bmp_pixels_past_end.bmp", bmp(2, 2, 24, pixel_offset=0xFFFFFFF0))
    put("not_bm.bmp", b"XM" + bmp(2, 2, 24)[2:])
    put("short.bmp", bmp(2, 2, 24)[:53])


def emit(out, width, height, rgba):
    with open(out, "wb") as f:
        f.write(struct.pack("<II", width, height))
        f.write(rgba)


def read_pillow(path, out):
    from PIL import Image
    with Image.open(path) as picture:
        rgba = picture.convert("RGBA")
        emit(out, rgba.width, rgba.height, rgba.tobytes())


def read_magick(path, out):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True,
                          text=True).stdout.split()
    rgba = subprocess.run(["convert", path, "-auto-orient", "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
    emit(out, int(size[0]), int(size[1]), rgba)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "make":
        make(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "pillow":
        read_pillow(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 4 and sys.argv[1] == "magick":
        read_magick(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
