#!/usr/bin/env python3
"""Prints random valid UTF-8 texts without braces or line feeds, one a line: the text's
bytes in hexadecimal, then the code points Python's own decoder reads from them."""

import random

rng = random.Random(56)
ranges = [(0x20, 0x7E), (0x09, 0x0D), (0x80, 0x7FF), (0x800, 0xFFFF), (0x10000, 0x10FFFF)]
for _ in range(300):
    chars = []
    for _ in range(rng.randint(0, 12)):
        lo, hi = rng.choice(ranges)
        cp = rng.randint(lo, hi)
        if cp in (0x0A, 0x7B, 0x7D) or 0xD800 <= cp <= 0xDFFF:
            continue
        chars.append(chr(cp))
    data = "".join(chars).encode("utf-8")
    points = data.decode("utf-8")
    print(data.hex() or "-", ",".join("%x" % ord(c) for c in points) or "-")
