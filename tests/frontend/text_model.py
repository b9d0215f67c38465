#!/usr/bin/env python3
"""Independent models of the front end's small texts, one case per input line:
  play N         -> "H M S": a play time of N 60 Hz updates by divmod
  fullwidth HEX  -> HEX of the UTF-8 full-width form of the bytes, then "ok" when NFKC
                    of it gives the ASCII input back (printable ASCII inputs only), else "-"
  nfkc HEX       -> HEX of the UTF-8 NFKC form of the UTF-8 text HEX
  localtime T    -> "Y/MM/DD HH:MM:SS": time.localtime of T seconds, in the TZ of the run
  nfkc-text HEX  -> the NFKC form of the UTF-8 bytes, as text
  stem CP ...    -> HEX of the UTF-8 file stem of a kept machine named by these code points
                    (hex, "-" for a code without a character): full-width ASCII and U+3000
                    folded by NFKC first, then the refused characters replaced by "_"
"""

import sys
import time
import unicodedata


def fullwidth(data):
    out = []
    for b in data:
        if b == 0x20:
            out.append("\u3000")
        elif 0x21 <= b <= 0x7E:
            out.append(chr(b + 0xFEE0))
        else:
            out.append(chr(b))  # below 0x80 copied, above as its own code point
    return "".join(out)


REFUSED = set('"*/:<>?\\|.')


def stem(points):
    if not points:
        return "Gantrek for VS"
    out = []
    for p in points:
        if p == "-":
            out.append("_")
            continue
        c = chr(int(p, 16))
        if 0xFF01 <= ord(c) <= 0xFF5E or c == "\u3000":
            c = unicodedata.normalize("NFKC", c)
        out.append("_" if c in REFUSED or ord(c) < 0x20 else c)
    return "".join(out) + " for VS"


for line in sys.stdin:
    kind, _, arg = line.strip().partition(" ")
    if kind == "play":
        seconds = int(arg) // 60
        minutes, s = divmod(seconds, 60)
        h, m = divmod(minutes, 60)
        print(h, m, s)
    elif kind == "fullwidth":
        data = bytes.fromhex(arg)
        text = fullwidth(data)
        printable = all(0x20 <= b <= 0x7E for b in data)
        back = unicodedata.normalize("NFKC", text).replace("\u3000", " ")
        round_trip = "ok" if printable and back.encode() == data else "-"
        print(text.encode("utf-8").hex() or "empty", round_trip)
    elif kind == "nfkc":
        text = bytes.fromhex(arg).decode("utf-8")
        print(unicodedata.normalize("NFKC", text).encode("utf-8").hex() or "empty")
    elif kind == "localtime":
        t = time.localtime(int(arg))
        print(time.strftime("%Y/%m/%d %H:%M:%S", t))
    elif kind == "stem":
        print(stem(arg.split()).encode("utf-8").hex())
    elif kind == "nfkc-text":
        print(unicodedata.normalize("NFKC", bytes.fromhex(arg).decode("utf-8")))
