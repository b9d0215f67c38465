#!/usr/bin/env python3
"""An independent model of the disc's texture-set files, for the textures family's tests.

Usage:
  texture_set_model.py generate DIR SEED COUNT
      writes COUNT random sets as DIR/set_NNN.bin, and for each the model's reading:
      DIR/set_NNN.txt (the error text, or one line "width height levels format" a picture)
      and DIR/set_NNN.rgba (the pictures' RGBA bytes one after the other)
  texture_set_model.py check-pngs SET DIR
      reads DIR/00.png, DIR/01.png ... with Pillow and compares them with the model's
      pictures of SET byte for byte; prints "ok" or the first difference
  texture_set_model.py pillow-blocks N WIDTH BLOCKS OUT
      decodes a file of DXT1 (N = 1) or DXT5 (N = 3) blocks with Pillow's BCn decoder as
      one picture WIDTH pixels wide and writes its RGBA bytes
  texture_set_model.py time-pillow LIST DIR REPEATS
      the peer of the texture benchmark: LIST holds one line "N WIDTH HEIGHT BLOCKS" a
      picture; each is decoded with Image.frombytes(..., "bcn", N) and saved as a PNG at
      Pillow's default level in DIR; prints the least milliseconds over REPEATS runs of the
      decoding alone and of decoding and saving
"""

import os
import random
import struct
import sys

from PIL import Image

FORMATS = {0x06: "A8R8G8B8", 0x0B: "P8", 0x0C: "DXT1", 0x0F: "DXT5"}


def word(data, at):
    if at < 0 or at + 4 > len(data):
        return 0
    return struct.unpack_from("<I", data, at)[0]


def deposit(value, mask):
    """The bits of value spread into the set bits of mask, lowest first."""
    out = 0
    bit = 0
    for position in range(32):
        if mask >> position & 1:
            if value >> bit & 1:
                out |= 1 << position
            bit += 1
    return out


def masks(width, height):
    xm = ym = 0
    bit = 1
    i = 1
    while i < max(width, height):
        if i < width:
            xm |= bit
            bit <<= 1
        if i < height:
            ym |= bit
            bit <<= 1
        i *= 2
    return xm, ym


def expand(c):
    return [(c >> 11) * 255 // 31, (c >> 5 & 63) * 255 // 63, (c & 31) * 255 // 31]


def colour_table(c0, c1, four):
    e0, e1 = expand(c0), expand(c1)
    table = [e0 + [255], e1 + [255]]
    if four or c1 < c0:
        table.append([(2 * a + b) // 3 for a, b in zip(e0, e1)] + [255])
        table.append([(a + 2 * b) // 3 for a, b in zip(e0, e1)] + [255])
    else:
        table.append([(a + b) >> 1 for a, b in zip(e0, e1)] + [255])
        table.append([0, 0, 0, 0])
    return table


def alpha_table(a0, a1):
    if a0 > a1:
        return [a0, a1] + [((7 - k) * a0 + k * a1) // 7 for k in range(1, 7)]
    return [a0, a1] + [((5 - k) * a0 + k * a1) // 5 for k in range(1, 5)] + [0, 255]


def decode_block(block, dxt5):
    """16 RGBA pixels (lists) of one block."""
    colour = block[8:16] if dxt5 else block[0:8]
    c0, c1, indices = struct.unpack("<HHI", colour)
    table = colour_table(c0, c1, dxt5)
    pixels = [list(table[indices >> (2 * t) & 3]) for t in range(16)]
    if dxt5:
        alphas = alpha_table(block[0], block[1])
        bits = int.from_bytes(block[2:8], "little")
        for t in range(16):
            pixels[t][3] = alphas[bits >> (3 * t) & 7]
    return pixels


def argb(entry):
    return [entry >> 16 & 255, entry >> 8 & 255, entry & 255, entry >> 24]


def read_set(data):
    """(pictures, error): pictures as (width, height, levels, format, rgba bytes)."""
    if len(data) < 4 or word(data, 0) not in (0x80000101, 0x80000102):
        return [], "not a texture set"
    count = word(data, 4)
    if len(data) < 8 or count == 0 or 8 + 4 * count > len(data):
        return [], "bad texture count"
    table = 8 + 4 * count if word(data, 8) != 8 + 4 * count else None
    pictures = []
    for i in range(count):
        r = word(data, 8 + 4 * i)
        d = word(data, r + 4) & 0x0FFFFFFF
        f = word(data, r + 12)
        s = word(data, r + 16)
        code = f >> 8 & 255
        levels = f >> 16 & 15
        if s:
            w, h = (s & 0xFFF) + 1, (s >> 12 & 0xFFF) + 1
        else:
            w, h = 1 << (f >> 20 & 15), 1 << (f >> 24 & 15)
        if code not in FORMATS:
            return [], "texture %d has format 0x%x, not read" % (i, code)
        out = bytearray(w * h * 4)
        if code in (0x0C, 0x0F):
            dxt5 = code == 0x0F
            size = 16 if dxt5 else 8
            bw, bh = (w + 3) // 4, (h + 3) // 4
            if d + bw * bh * size > len(data):
                return [], "texture %d runs past the file" % i
            for by in range(bh):
                for bx in range(bw):
                    at = d + (by * bw + bx) * size
                    pixels = decode_block(data[at:at + size], dxt5)
                    for t in range(16):
                        x, y = 4 * bx + t % 4, 4 * by + t // 4
                        if x < w and y < h:
                            out[(y * w + x) * 4:(y * w + x) * 4 + 4] = bytes(pixels[t])
        else:
            xm, ym = masks(w, h)
            if code == 0x06:
                if d + w * h * 4 > len(data):
                    return [], "texture %d runs past the file" % i
            else:
                no_palette = "P8 texture %d has no palette" % i
                if table is None or table + 4 * i + 4 > len(data):
                    return [], no_palette
                ref = word(data, table + 4 * i)
                q = word(data, ref + 4) if ref else 0
                n = word(data, q) if q else 0
                if n == 0 or d + w * h > len(data):
                    return [], no_palette
            for y in range(h):
                for x in range(w):
                    t = deposit(x, xm) + deposit(y, ym)
                    if code == 0x06:
                        at = d + 4 * t
                        px = argb(word(data, at)) if at + 4 <= len(data) else [0, 0, 0, 0]
                    else:
                        at = d + t
                        px = [0, 0, 0, 0]
                        if at < len(data):
                            k = data[at]
                            e = q + 4 + 4 * k
                            if k < n and e + 4 <= len(data):
                                px = argb(word(data, e))
                    out[(y * w + x) * 4:(y * w + x) * 4 + 4] = bytes(px)
        pictures.append((w, h, levels, FORMATS[code], bytes(out)))
    return pictures, ""


def random_side(rng):
    return rng.choice([1, 2, 4, 8, 16, 32, 64, rng.randint(1, 64), rng.randint(1, 64)])


def random_set(rng):
    """A set of 1 to 5 textures of the four formats, laid out in one of a few orders."""
    textures = []
    for _ in range(rng.randint(1, 5)):
        code = rng.choice([0x06, 0x0B, 0x0C, 0x0F])
        w, h = random_side(rng), random_side(rng)
        levels = rng.randint(0, 15)
        power = (w & (w - 1)) == 0 and (h & (h - 1)) == 0
        if power and rng.random() < 0.5:
            fmt = code << 8 | levels << 16 | (w.bit_length() - 1) << 20 | (h.bit_length() - 1) << 24
            size = 0
        else:
            fmt = code << 8 | levels << 16 | rng.randint(0, 255) | rng.randint(0, 15) << 28
            size = (w - 1) | (h - 1) << 12 | rng.randint(0, 255) << 24
        if code == 0x0C:
            data = rng.randbytes(((w + 3) // 4) * ((h + 3) // 4) * 8)
        elif code == 0x0F:
            data = rng.randbytes(((w + 3) // 4) * ((h + 3) // 4) * 16)
        elif code == 0x06:
            data = rng.randbytes(w * h * 4)
        else:
            data = rng.randbytes(w * h)
        palette = b""
        if code == 0x0B:
            n = rng.choice([1, 2, 16, 200, 256, rng.randint(1, 300)])
            stored = n if rng.random() < 0.7 else rng.randint(0, n)
            palette = struct.pack("<I", n) + rng.randbytes(4 * stored)
        textures.append((fmt, size, data, palette))
    count = len(textures)
    with_table = any(t[3] for t in textures) or rng.random() < 0.5
    header = 8 + 4 * count + (4 * count if with_table else 0)
    records = bytearray(20 * count)
    body = bytearray()
    refs = [0] * count
    offsets = [0] * count
    # Pictures and palettes in a random order, so swizzled texels past width x height read
    # what follows, or run past the end of the file when their data comes last.
    pieces = [("data", i) for i in range(count)] + [("palette", i) for i in range(count) if textures[i][3]]
    rng.shuffle(pieces)
    base = header + 20 * count
    for kind, i in pieces:
        fmt, size, data, palette = textures[i]
        if kind == "data":
            offsets[i] = base + len(body)
            body += data
        else:
            refs[i] = base + len(body)
            body += struct.pack("<II", rng.getrandbits(32), base + len(body) + 8) + palette
    for i, (fmt, size, data, palette) in enumerate(textures):
        struct.pack_into("<IIIII", records, 20 * i, rng.getrandbits(32),
                         offsets[i] | rng.getrandbits(4) << 28, rng.getrandbits(32), fmt, size)
    out = bytearray(struct.pack("<II", rng.choice([0x80000101, 0x80000102]), count))
    for i in range(count):
        out += struct.pack("<I", header + 20 * i)
    if with_table:
        for i in range(count):
            out += struct.pack("<I", refs[i])
    data = bytes(out + records + body)
    # Some sets are cut short: their reading is the model's error, or texels past the end.
    if rng.random() < 0.15:
        data = data[:rng.randint(0, len(data))]
    return data


def generate(folder, seed, count):
    rng = random.Random(seed)
    os.makedirs(folder, exist_ok=True)
    for n in range(count):
        data = random_set(rng)
        stem = os.path.join(folder, "set_%03d" % n)
        open(stem + ".bin", "wb").write(data)
        pictures, error = read_set(data)
        with open(stem + ".txt", "w") as text:
            if error:
                text.write(error + "\n")
            for w, h, levels, name, _ in pictures:
                text.write("%d %d %d %s\n" % (w, h, levels, name))
        open(stem + ".rgba", "wb").write(b"".join(p[4] for p in pictures))


def check_pngs(set_path, folder):
    pictures, error = read_set(open(set_path, "rb").read())
    if error:
        print("the model refuses the set: " + error)
        return 1
    for k, (w, h, _, _, rgba) in enumerate(pictures):
        path = os.path.join(folder, "%02d.png" % k)
        picture = Image.open(path)
        if picture.mode != "RGBA" or picture.size != (w, h):
            print("%s: %s %s, the model %dx%d RGBA" % (path, picture.mode, picture.size, w, h))
            return 1
        if picture.tobytes() != rgba:
            print("%s: pixels differ from the model's" % path)
            return 1
    print("ok")
    return 0


def pillow_blocks(n, width, blocks_path, out_path):
    size = 8 if n == 1 else 16
    data = open(blocks_path, "rb").read()
    height = 4 * (len(data) // size) // (width // 4)
    open(out_path, "wb").write(Image.frombytes("RGBA", (width, height), data, "bcn", n).tobytes())
    return 0


def time_pillow(list_path, folder, repeats):
    import time
    jobs = []
    for line in open(list_path):
        n, width, height, path = line.split()
        jobs.append((int(n), int(width), int(height), open(path, "rb").read()))
    best_decode = best_whole = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        for n, width, height, data in jobs:
            Image.frombytes("RGBA", (width, height), data, "bcn", n)
        best_decode = min(best_decode, time.perf_counter() - start)
        start = time.perf_counter()
        for k, (n, width, height, data) in enumerate(jobs):
            picture = Image.frombytes("RGBA", (width, height), data, "bcn", n)
            picture.save(os.path.join(folder, "%02d.png" % k))
        best_whole = min(best_whole, time.perf_counter() - start)
    print("%.3f %.3f" % (best_decode * 1e3, best_whole * 1e3))
    return 0


def main():
    if sys.argv[1] == "generate":
        generate(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
        return 0
    if sys.argv[1] == "check-pngs":
        return check_pngs(sys.argv[2], sys.argv[3])
    if sys.argv[1] == "pillow-blocks":
        return pillow_blocks(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5])
    if sys.argv[1] == "time-pillow":
        return time_pillow(sys.argv[2], sys.argv[3], int(sys.argv[4]))
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
