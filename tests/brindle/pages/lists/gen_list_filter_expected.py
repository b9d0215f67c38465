#!/usr/bin/env python3
"""Prints the table of list_filter_test.cpp: profile-list rows for random names and
searches, from an independent model (bytes.lower lowers A to Z only)."""
import random


def rows(names, search):
    q = search.lower()
    out = [-1] if not q or b"new" in q or b"create" in q else []
    out += [i for i, n in enumerate(names) if not q or q in n.lower()]
    return out


def cxx(b):
    return '"' + "".join(chr(c) if 32 <= c < 127 and c not in b'"\\?' else "\\%03o" % c for c in b) + '"'


rng = random.Random(144)
pieces = ["a", "B", "new", "NeW", "Cr", "eate", " ", "\u00e9", "\u00c9", "\u00df", "1", "x", "Z", "\u00b7"]
for _ in range(24):
    names = [b"".join(rng.choice(pieces).encode() for _ in range(rng.randint(0, 5))) for _ in range(rng.randint(0, 9))]
    search = b"".join(rng.choice(pieces).encode() for _ in range(rng.randint(0, 2)))
    print("    {%s, {%s}, {%s}}," % (cxx(search), ", ".join(cxx(n) for n in names), ", ".join(map(str, rows(names, search)))))
