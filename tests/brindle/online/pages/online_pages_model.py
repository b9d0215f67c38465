#!/usr/bin/env python3
"""Independent models of the online pages' rules. One request a line, every text as "x"
followed by its bytes in hex; one answer line each:
  port TEXT                       the port libc's strtol (base 10) gives under the rule
                                  (whole text, 1..65535, within int32), or "-"
  filter SEARCH N NAME HOST CODE  the indexes of the rooms whose "name host code" holds
                                  the search, A-Z lowered on both sides, in list order
  sort OWN N ID NAME LABEL        the indexes of the members without the own id (when it
                                  is not empty), stably by label, then by shown name,
                                  bytewise"""

import ctypes
import sys

libc = ctypes.CDLL("libc.so.6", use_errno=True)
libc.strtol.restype = ctypes.c_long
libc.strtol.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_char_p), ctypes.c_int]


def text(field):
    return bytes.fromhex(field[1:])


def port(raw):
    buf = ctypes.create_string_buffer(raw)
    end = ctypes.c_char_p()
    ctypes.set_errno(0)
    value = libc.strtol(buf, ctypes.byref(end), 10)
    err = ctypes.get_errno()
    used = ctypes.cast(end, ctypes.c_void_p).value - ctypes.addressof(buf)
    if used == 0 or used != len(raw) or err != 0 or not -2**31 <= value < 2**31:
        return "-"
    return str(value) if 1 <= value <= 65535 else "-"


def lower(b):
    return bytes(c + 32 if 65 <= c <= 90 else c for c in b)


def filter_rooms(search, rooms):
    q = lower(search)
    return [i for i, (name, host, code) in enumerate(rooms) if q in lower(name + b" " + host + b" " + code)]


def sort_members(own, members):
    kept = [(i, m) for i, m in enumerate(members) if not own or m[0] != own]

    def shown(m):
        return m[1] or m[0] or b"Remote Player"

    return [i for i, m in sorted(kept, key=lambda p: (p[1][2], shown(p[1])))]


for line in sys.stdin:
    f = line.split()
    if f[0] == "port":
        print(port(text(f[1])))
    elif f[0] == "filter":
        n = int(f[2])
        rooms = [tuple(text(x) for x in f[3 + 3 * i:6 + 3 * i]) for i in range(n)]
        print(" ".join(map(str, filter_rooms(text(f[1]), rooms))))
    elif f[0] == "sort":
        n = int(f[2])
        members = [tuple(text(x) for x in f[3 + 3 * i:6 + 3 * i]) for i in range(n)]
        print(" ".join(map(str, sort_members(text(f[1]), members))))
    sys.stdout.flush()
