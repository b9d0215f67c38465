#!/usr/bin/env python3
"""Maps a full-width help line back to plain text with Unicode's NFKC and compares it with
the plain text: the indent and the four trailing ideographic spaces come back as spaces.

Usage: check_fullwidth.py <line file, UTF-8> <plain text file> <indent>"""
import sys
import unicodedata


def main():
    line = open(sys.argv[1], encoding="utf-8").read()
    plain = open(sys.argv[2], encoding="utf-8").read()
    indent = int(sys.argv[3])
    expected = " " * indent + plain + " " * 4
    back = unicodedata.normalize("NFKC", line)
    if back != expected:
        print("full width: %r maps back to %r, expected %r" % (line, back, expected))
        return 1
    # Every printable character must have been widened: none may be left in the line.
    if any(0x20 <= ord(c) <= 0x7E for c in line):
        print("full width: %r keeps a narrow character" % line)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
