"""Independent model of the songs' texts and the music generator, for the tests.

Usage: music_model.py caption TITLE ARTIST   -> hex bytes of the caption line
       music_model.py credit TITLE ARTIST    -> hex bytes of the credit sentence
       music_model.py stock                  -> sixty daily stock rolls from seed 1
       music_model.py menu                   -> sixty stock rolls, then the menu's sixteen"""

import struct
import sys

IDEO = "\u3000"


def strip(text):
    while text.startswith(IDEO):
        text = text[1:]
    return text


class Gen:
    def __init__(self):
        self.s = 1

    def draw(self, n):
        self.s = (self.s * 214013 + 2531011) & 0xFFFFFFFF
        x = (self.s >> 16) & 0x7FFF
        # single-precision r * n, truncated
        r = struct.unpack("f", struct.pack("f", x / 32768.0))[0]
        p = struct.unpack("f", struct.pack("f", r * float(n)))[0]
        return int(p)


def stock(gen):
    pool = list(range(77))
    out = []
    low = False
    for k in range(10):
        i = gen.draw(77 - k)
        low = low or i <= 4
        out.append(pool.pop(i))
    if not low:
        slot = gen.draw(9)
        out[slot] = gen.draw(4)
    return out


def menu(gen):
    pool = list(range(81))
    return [pool.pop(gen.draw(81 - k)) for k in range(16)]


def main():
    mode = sys.argv[1]
    if mode == "caption":
        title, artist = sys.argv[2], sys.argv[3]
        text = "\u300a" + title + IDEO + "\uff1a" + artist + IDEO + "\u300b" + IDEO * 5
        print(text.encode("utf-8").hex())
    elif mode == "credit":
        title, artist = sys.argv[2], sys.argv[3]
        print((strip(title) + " by " + strip(artist) + ".").encode("utf-8").hex())
    elif mode == "stock":
        gen = Gen()
        print(",".join(" ".join(map(str, stock(gen))) for _ in range(60)))
    elif mode == "menu":
        gen = Gen()
        for _ in range(60):
            stock(gen)
        print(" ".join(map(str, menu(gen))))


main()
