#!/usr/bin/env python3
"""Independent models of the UI layouts file, in Python's own terms.

  text <layouts file> <values file> [<layouts file> <values file> ...]
      Each pair's output follows a line "file". The values file names what was handed to the writer, one line per record:
        L <id> <hex label> <width> <height> <form factor 0|1|2>
        O <id> <hex label> <x bits> <y bits> <w bits> <h bits>   (float32 bits, hex)
      Checks every line of the written file against it: labels unquoted to the same
      bytes, integers in decimal, every float spelled as Python's '%g' % value.
      Prints per object "keep x y w h": keep 1 when a reader of decimal numbers takes all
      four texts (libc's strtof gives a finite value, zero only from a zero spelling, no
      denormal), then strtof of each '%g' text as float32 bits. Prints "bad <why>" and
      stops at the first difference.

  best <cases file>
      One case per line: "W H form_factor id,w,h,ff id,w,h,ff ..." for layout id 1.
      Prints the index of the variant a window of W x H picks (numpy float32 scores, the
      wanted form factor first, then any; ties to the earlier), or -1."""

import ctypes
import math
import re
import struct
import sys

libc = ctypes.CDLL("libc.so.6")
libc.strtof.restype = ctypes.c_float
libc.strtof.argtypes = [ctypes.c_char_p, ctypes.c_void_p]

FORM_FACTORS = {0: b"desktop", 1: b"tablet", 2: b"phone"}
DECIMAL = re.compile(rb"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")
FLT_MIN = 1.1754943508222875e-38
QUOTED = rb'"((?:[^"\\]|\\.)*)"'
UNESCAPE = {b"n": b"\n", b"r": b"\r", b"t": b"\t", b'"': b'"', b"\\": b"\\"}


def float_of_bits(text):
    return struct.unpack("<f", struct.pack("<I", int(text, 16)))[0]


def bits_of_float(value):
    return "%08x" % struct.unpack("<I", struct.pack("<f", value))[0]


def unquote(body):
    return re.sub(rb"\\(.)", lambda m: UNESCAPE.get(m.group(1), b"?" + m.group(1)), body, flags=re.S)


def g_text(value):
    if math.isnan(value):
        return None  # C may add the sign bit ("-nan"); Python never does
    return ("%g" % value).encode()


def read_back(text):
    """What strtof makes of a written number, and whether a decimal reader keeps it."""
    value = libc.strtof(text, None)
    if not DECIMAL.fullmatch(text) or math.isinf(value):
        return False, value
    if value == 0.0 and re.search(rb"[1-9]", re.split(rb"[eE]", text)[0]):
        return False, value
    if value != 0.0 and abs(value) < FLT_MIN:
        return False, value
    return True, value


def bad(why):
    print("bad " + why)
    sys.exit(0)


def check_text(layouts_path, values_path):
    lines = open(layouts_path, "rb").read().split(b"\n")
    values = [v.split(" ") for v in open(values_path).read().splitlines()]
    if lines[0] != b"(ui_layouts" or lines[-2:] != [b")", b""]:
        bad("root lines")
    at = 1
    out = []
    for record in values:
        if record[0] == "L":
            ident, label, width, height, ff = record[1:]
            want = [
                b"  (layout",
                b"    (id %d)" % int(ident),
                None,
                b"    (resolution (width %d) (height %d))" % (int(width), int(height)),
                b"    (form_factor " + FORM_FACTORS.get(int(ff), b"desktop") + b")",
                b"    (objects",
            ]
            if at > 1:
                want = [b"    )", b"  )"] + want
            for k, line in enumerate(want):
                got = lines[at + k]
                if line is None:
                    m = re.fullmatch(rb"    \(label " + QUOTED + rb"\)", got, re.S)
                    if not m or unquote(m.group(1)) != bytes.fromhex(label):
                        bad("layout label line %d" % (at + k + 1))
                elif got != line:
                    bad("line %d: %r" % (at + k + 1, got))
            at += len(want)
        else:
            ident, label = record[1], record[2]
            floats = [float_of_bits(b) for b in record[3:7]]
            m = re.fullmatch(
                rb"      \(object \(id (-?\d+)\) \(label " + QUOTED +
                rb"\) \(x ([^ )]*)\) \(y ([^ )]*)\) \(w ([^ )]*)\) \(h ([^ )]*)\)\)",
                lines[at], re.S)
            if not m:
                bad("object line %d" % (at + 1))
            if int(m.group(1)) != int(ident) or unquote(m.group(2)) != bytes.fromhex(label):
                bad("object id or label line %d" % (at + 1))
            keep = True
            read = []
            for written, value in zip(m.groups()[2:], floats):
                want = g_text(value)
                if want is None:
                    if written not in (b"nan", b"-nan"):
                        bad("nan written as %r" % written)
                    keep = False
                    read.append("7fc00000")
                    continue
                if written != want:
                    bad("line %d: %r where %%g gives %r" % (at + 1, written, want))
                ok, back = read_back(want)
                keep = keep and ok
                read.append(bits_of_float(back))
            out.append("%d %s" % (keep, " ".join(read)))
            at += 1
    tail = [b"    )", b"  )"] if values else []
    if lines[at:] != tail + [b")", b""]:
        bad("closing lines")
    for line in out:
        print(line)


def score(np, W, H, w, h):
    f = np.float32
    if W <= 0 or H <= 0 or w <= 0 or h <= 0:
        return np.finfo(np.float32).max
    aspect = np.abs(f(W) / f(H) - f(w) / f(h))
    dx, dy = f(np.int32(W) - np.int32(w)), f(np.int32(H) - np.int32(h))
    return f(aspect * f(1000)) + np.sqrt(dx * dx + dy * dy)


def best(cases_path):
    import numpy as np  # only this model needs it

    np.seterr(all="ignore")
    for line in open(cases_path).read().splitlines():
        parts = line.split(" ")
        W, H, ff = int(parts[0]), int(parts[1]), int(parts[2])
        variants = [tuple(int(v) for v in p.split(",")) for p in parts[3:]]
        chosen = -1
        for any_form in (False, True):
            if any_form and (chosen >= 0 or W <= 0 or H <= 0):
                break
            top = np.finfo(np.float32).max
            for i, (ident, w, h, vff) in enumerate(variants):
                if ident != 1 or (not any_form and vff != ff):
                    continue
                s = score(np, W, H, w, h)
                if s < top:
                    top, chosen = s, i
        print(chosen)


if __name__ == "__main__":
    if sys.argv[1] == "text":
        for k in range(2, len(sys.argv) - 1, 2):
            print("file")
            check_text(sys.argv[k], sys.argv[k + 1])
    else:
        best(sys.argv[2])
