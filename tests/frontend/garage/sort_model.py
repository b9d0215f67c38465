#!/usr/bin/env python3
"""The part lists' exchange sort, as a model for the C++ one. Reads cases from standard input:
a line "key direction n", then n lines "name-in-hex price"; prints for each case the entries'
first positions in sorted order on one line."""

import sys


def out_of_order(a, b, key, direction):
    if key == 0:
        # bytes compare as unsigned, a prefix first
        return a[0] > b[0] if direction else a[0] < b[0]
    return b[1] > a[1] if direction else a[1] > b[1]


def exchange_sort(entries, key, direction):
    n = len(entries)
    for i in range(n - 1):
        for j in range(i + 1, n):
            if out_of_order(entries[i], entries[j], key, direction):
                entries[i], entries[j] = entries[j], entries[i]


def main():
    lines = sys.stdin.read().split("\n")
    at = 0
    while at < len(lines) and lines[at].strip():
        key, direction, n = (int(x) for x in lines[at].split())
        at += 1
        entries = []
        for index in range(n):
            name, price = lines[at].split()
            at += 1
            entries.append((bytes.fromhex(name[1:]), float(price), index))
        exchange_sort(entries, key, direction)
        print(" ".join(str(e[2]) for e in entries))


main()
