#!/usr/bin/env python3
"""Checks a sorted draw bucket against Python's sorted (stable) with the same comparison.

Usage: check_bucket_order.py ITEMS, a file of "key depth" lines in append order and a last
line "order i0 i1 ..." giving the sorted bucket as item indexes. Exit status 0 on a match.
"""
import functools
import sys


def compare(x, y):
    (kx, dx), (ky, dy) = x[1], y[1]
    if kx != ky:
        return -1 if kx < ky else 1
    if kx & 0xC00000:
        return -1 if dx > dy else (1 if dx < dy else 0)
    return -1 if dx < dy else (1 if dx > dy else 0)


def main():
    items = []
    got = None
    for line in open(sys.argv[1]):
        parts = line.split()
        if parts[0] == "order":
            got = [int(v) for v in parts[1:]]
        else:
            items.append((len(items), (int(parts[0]), float(parts[1]))))
    want = [i for i, _ in sorted(items, key=functools.cmp_to_key(compare))]
    if got != want:
        print("bucket order %s\nexpected     %s" % (got, want))
        return 1
    keys = {k for _, (k, _) in items}
    depths = [d for _, (_, d) in items]
    if len(keys) < 3 or len(set(depths)) == len(depths) or float("inf") not in depths:
        print("the items lack equal depths, several keys or an infinite depth")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
