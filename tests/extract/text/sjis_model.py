#!/usr/bin/env python3
"""Python's own cp932 and shift_jis codecs as the model of the Shift-JIS conversion.

  sjis_model.py codes        for every code 0..0xFFFF, one line: the code and the hex of the
                             one character kept (empty when none)
  sjis_model.py text         per stdin line of hex bytes: the hex of the UTF-8 text (empty
                             glyph map) and the missing count
"""
import sys


def keeps(u):
    # One character of 2 to 4 bytes; the half-width forms U+FF61..U+FFBF refused.
    if not u:
        return False
    b0 = u[0]
    if b0 >= 0xF0:
        return len(u) == 4
    if b0 >= 0xE0:
        return len(u) == 3 and not (0xFF61 <= ord(u.decode("utf-8")) <= 0xFFBF)
    if b0 >= 0xC0:
        return len(u) == 2
    return False


def code_to_utf8(code):
    raw = bytes([code >> 8, code & 0xFF, 0])
    for codec in ("cp932", "shift_jis"):
        try:
            text = raw.decode(codec)
        except UnicodeDecodeError:
            continue
        u = text.split("\0")[0].encode("utf-8")
        return u if keeps(u) else b""
    return b""


def is_lead(b):
    return 0x81 <= b <= 0x9F or 0xE0 <= b <= 0xFC


def text_to_utf8(data):
    missing = (len(data) + 1) // 2  # an empty map knows no unit
    out = bytearray()
    i = 0
    while i < len(data):
        b = data[i]
        if is_lead(b) and i + 1 < len(data):
            code = b << 8 | data[i + 1]
            c = code_to_utf8(code)
            out += c if c else ("{sjis:%04x}" % code).encode()
            i += 2
        elif b < 0x80:
            out.append(b)
            i += 1
        else:
            out += chr(b).encode("utf-8")
            i += 1
    return bytes(out), missing


def main():
    if sys.argv[1] == "codes":
        lines = ["%04x %s" % (c, code_to_utf8(c).hex()) for c in range(0x10000)]
        sys.stdout.write("\n".join(lines) + "\n")
    else:
        for line in sys.stdin:
            out, missing = text_to_utf8(bytes.fromhex(line.strip()))
            sys.stdout.write("%s %d\n" % (out.hex(), missing))


if __name__ == "__main__":
    main()
