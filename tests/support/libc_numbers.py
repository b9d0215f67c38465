#!/ usr / bin / env python3
"""Reads one number spelling per line (hex-encoded bytes) and prints, per spelling, what
libc makes of it in the C locale, as the layout reader is meant to:
  strtod value (float.hex) and the bytes strtod took,
  strtoul base 0 cut to 32 bits,
  strtoul base 16 of the text after a leading "D_" (or of the whole text),
  the decimal integer rule (optional sign and digits within int32) or '-',
  the float rule (decimal text strtof takes in full, finite, no range error) as float.hex or '-',
  strtof (float.hex),
  strtol base 0 cut to 32 bits, as a signed number,
  strtoll base 0 and the bytes it took."""

import ctypes
import math
import re
import sys

libc = ctypes.CDLL("libc.so.6")
libc.strtod.restype = ctypes.c_double
libc.strtod.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_void_p)]
libc.strtof.restype = ctypes.c_float
libc.strtof.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_void_p)]
libc.strtoul.restype = ctypes.c_ulong
libc.strtoul.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_void_p), ctypes.c_int]
libc.strtol.restype = ctypes.c_long
libc.strtol.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_void_p), ctypes.c_int]
libc.strtoll.restype = ctypes.c_longlong
libc.strtoll.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_void_p), ctypes.c_int]

DECIMAL = re.compile(rb"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")


def convert(fn, text, *extra):
    buf = ctypes.create_string_buffer(text)
    end = ctypes.c_void_p()
    value = fn(buf, ctypes.byref(end), *extra)
    return value, (end.value or ctypes.addressof(buf)) - ctypes.addressof(buf)


def float_rule(text):
    if not DECIMAL.fullmatch(text):
        return "-"
    value, used = convert(libc.strtof, text)
    if used != len(text) or math.isinf(value):
        return "-"
#strtof's own range report: underflow to zero or to a denormal counts as absent.
    mantissa = text.split(b"e")[0].split(b"E")[0]
    if value == 0.0 and re.search(rb"[1-9]", mantissa):
        return "-"
    if value != 0.0 and abs(value) < 1.1754943508222875e-38:
        return "-"
    return float(value).hex()


for line in sys.stdin:
    text = bytes.fromhex(line.strip())
    d, used = convert(libc.strtod, text)
    u0, _ = convert(libc.strtoul, text, 0)
    label = text[2:] if text.startswith(b"D_") else text
    u16, _ = convert(libc.strtoul, label, 16)
    integer = "-"
    if re.fullmatch(rb"[+-]?[0-9]+", text) and -(2**31) <= int(text) < 2**31:
        integer = str(int(text))
    f, _ = convert(libc.strtof, text)
    l0, _ = convert(libc.strtol, text, 0)
    l32 = l0 & 0xFFFFFFFF
    if l32 >= 2**31:
        l32 -= 2**32
    ll, ll_used = convert(libc.strtoll, text, 0)
    print(d.hex(), used, u0 & 0xFFFFFFFF, u16, integer, float_rule(text), float(f).hex(), l32, ll, ll_used)
