#!/usr/bin/env python3
"""Prints the tables of setting_texts_test.cpp from independent models: the number text
in float32 arithmetic (numpy) printed by Python's "%.*f", and the integer reading by the
C library's own strtol (ctypes)."""
import ctypes

import numpy as np

libc = ctypes.CDLL(None, use_errno=True)
libc.strtol.restype = ctypes.c_long
libc.strtol.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_void_p), ctypes.c_int]


def strtol(text):
    """(value, consumed any, out of range) as strtol reads the text in base 10."""
    buf = ctypes.create_string_buffer(text)
    end = ctypes.c_void_p()
    ctypes.set_errno(0)
    value = libc.strtol(buf, ctypes.byref(end), 10)
    erange = ctypes.get_errno() == 34
    return value, end.value != ctypes.addressof(buf), erange


def int_or(text, fallback):
    value, read, erange = strtol(text)
    if not read or erange or not -(2**31) <= value < 2**31:
        return fallback
    return value


def resolution(text):
    if b"x" not in text:
        return None
    a, b = text.split(b"x", 1)
    w, rw, ew = strtol(a)
    h, rh, eh = strtol(b)
    if not (rw and rh) or ew or eh or not (0 < w < 2**31 and 0 < h < 2**31):
        return None
    return w, h


def number(x, scale, bias, decimals):
    y = np.float32(np.float32(x) * np.float32(scale)) + np.float32(bias)
    y = float(np.float32(y))
    return "%.*f" % (decimals, y) if decimals > 0 else "%.0f" % y


def cxx(b):
    return '"' + "".join(chr(c) if 32 <= c < 127 and c not in b'"\\?' else "\\%03o" % c for c in b) + '"'


def f32(x):
    return repr(float(np.float32(x))) + "f"


print("// format_setting_number: x, scale, bias, decimals, text")
for x, s, b, d in [(0.5, 100, 0, 0), (0.5, 1, 0, 2), (0.123456, 1, 0, 3), (0.333, 100, 0, 1), (1.005, 1, 0, 2),
                   (2.5, 1, 0, 0), (3.5, 1, 0, -1), (-0.25, 2, 1, 2), (1e7, 3, 0.5, 1), (0.1, 10, -1, 6),
                   (60, 1, 0, 0), (0.7, 100, 0, 0)]:
    print("    {%s, %s, %s, %d, \"%s\"}," % (f32(x), f32(s), f32(b), d, number(x, s, b, d)))
print("// parse_int_or with fallback -7: text, number")
for t in [b"42", b"  -13", b"+8px", b"", b"abc", b"x12", b"2147483647", b"2147483648", b"-2147483649",
          b"99999999999999999999", b"0x10", b"\t5 6", b"- 3", b"007"]:
    print("    {%s, %d}," % (cxx(t), int_or(t, -7)))
print("// parse_resolution: text, read, width, height")
for t in [b"1920x1080", b"1920X1080", b"x1080", b"0x600", b" 12x+5", b"1280x720p", b"12x", b"-5x5",
          b"3000000000x10", b"16x9x4", b"640 x 480", b""]:
    r = resolution(t)
    print("    {%s, %s, %d, %d}," % (cxx(t), "true" if r else "false", r[0] if r else 0, r[1] if r else 0))
