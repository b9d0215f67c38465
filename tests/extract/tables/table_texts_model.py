#!/usr/bin/env python3
"""Independent models of the table value texts, from Python and glibc alone.

  table_texts_model.py floats IN OUT       IN: one float's bits in hex a line; OUT: its text,
                                           the first "%.{p}g" (p = 6..9) whose strtof reads
                                           back the same bits, else p = 9
  table_texts_model.py snprintf IN         the same texts made with glibc's snprintf
  table_texts_model.py g9 IN OUT           IN as above; OUT: glibc's snprintf "%.9g" of each
                                           float widened to double, in a 32-byte buffer
  table_texts_model.py codes N SEED        N random two-byte codes the cp932 codec maps to one
                                           character: the code and the code point in hex
  table_texts_model.py convert             per stdin line of hex Shift-JIS: the hex of its
                                           UTF-8 by the cp932 codec
  table_texts_model.py font-xbe N SEED FA  an XBE description (JSON, for the disc builder) whose
                                           font tables hold N random cp932 codes, a duplicate, a
                                           code first without a code point, and 0xFA56 with FA
                                           (hex, 0: not listed); then the map they make, per
                                           line the code and the code point
"""
import ctypes
import json
import random
import struct
import sys

LIBC = ctypes.CDLL("libc.so.6")
LIBC.strtof.restype = ctypes.c_float
LIBC.strtof.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
LIBC.snprintf.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_char_p, ctypes.c_int, ctypes.c_double]


def float_of_bits(bits):
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def bits_of_strtof(text):
    return struct.unpack("<I", struct.pack("<f", LIBC.strtof(text.encode(), None)))[0]


def shortest(bits, formatter):
    value = float_of_bits(bits)
    text = ""
    for p in range(6, 10):
        text = formatter(p, value)
        if bits_of_strtof(text) == bits:
            break
    return text


def python_g(p, value):
    return "%.*g" % (p, value)


def glibc_g(p, value):
    buffer = ctypes.create_string_buffer(32)
    LIBC.snprintf(buffer, 32, b"%.*g", p, value)
    return buffer.value.decode()


def single_characters():
    codes = []
    for lead in list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD)):
        for trail in range(0x40, 0xFD):
            try:
                text = bytes([lead, trail]).decode("cp932")
            except UnicodeDecodeError:
                continue
            if len(text) == 1 and ord(text) >= 0x80:
                codes.append((lead << 8 | trail, ord(text)))
    return codes


def main():
    mode = sys.argv[1]
    if mode in ("floats", "snprintf"):
        formatter = python_g if mode == "floats" else glibc_g
        with open(sys.argv[2]) as source:
            texts = [shortest(int(line, 16), formatter) for line in source if line.strip()]
        out = "\n".join(texts) + "\n"
        if mode == "floats":
            with open(sys.argv[3], "w") as sink:
                sink.write(out)
        else:
            sys.stdout.write(out)
    elif mode == "g9":
        with open(sys.argv[2]) as source, open(sys.argv[3], "w") as sink:
            for line in source:
                if line.strip():
                    sink.write(glibc_g(9, float_of_bits(int(line, 16))) + "\n")
    elif mode == "codes":
        rng = random.Random(int(sys.argv[3]))
        for code, point in sorted(rng.sample(single_characters(), int(sys.argv[2]))):
            print("%04x %x" % (code, point))
    elif mode == "convert":
        for line in sys.stdin:
            raw = bytes.fromhex(line.strip())
            print(raw.decode("cp932").encode("utf-8").hex())
    elif mode == "font-xbe":
        rng = random.Random(int(sys.argv[3]))
        fa56 = int(sys.argv[4], 16)
        pool = [c for c in single_characters() if c[0] != 0xFA56]
        picked = rng.sample(pool, int(sys.argv[2]) + 1)
        zero_code = picked.pop()[0]
        count = 2222
        # A code listed first with no code point, then for real; a code listed twice.
        elements = [(zero_code, 0)] + picked + [(picked[0][0], picked[0][1] + 1), (zero_code, 0x3042)]
        if fa56:
            elements.insert(rng.randrange(len(elements) + 1), (0xFA56, fa56))
        indices = sorted(rng.sample(range(count), len(elements)))
        indices[-1] = count - 1
        sjis = bytearray(2 * count)
        unicode = bytearray(2 * count)
        expected = {}
        for index, (code, point) in zip(indices, elements):
            struct.pack_into(">H", sjis, 2 * index, code)
            struct.pack_into("<H", unicode, 2 * index, point)
            if point != 0 and code not in expected:
                expected[code] = point
        expected.setdefault(0xFA56, 0xFF07)
        # One element past the tables' end, which no reader takes.
        beyond = pool[-1] if pool[-1][0] not in expected else pool[-2]
        desc = {
            "sections": [{"name": ".data", "va": 0x27D000, "vsize": 0x4000, "raw": 0x1000, "rsize": 0x4000}],
            "bytes": [{"va": 0x27DE38, "hex": sjis.hex()}, {"va": 0x27F030, "hex": unicode.hex()},
                      {"va": 0x27DE38 + 2 * count, "hex": struct.pack(">H", beyond[0]).hex()},
                      {"va": 0x27F030 + 2 * count, "hex": struct.pack("<H", beyond[1]).hex()}],
        }
        print(json.dumps(desc))
        for code in sorted(expected):
            print("%04x %x" % (code, expected[code]))
    else:
        sys.exit("unknown mode " + mode)


if __name__ == "__main__":
    main()
