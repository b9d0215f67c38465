#!/usr/bin/env python3
"""The family table's progress model, for the driver's tests: for the families named on the
command line (all when none is named; "-" alone names none), one line per chosen family in run
order: name, share and base after it, in per mille. Exact integers, as the driver computes them."""
import sys

ROWS = [("textures", 820), ("systemdata", 2), ("models", 3), ("stages", 2), ("stage-props", 1),
        ("fighters", 1), ("skeletons", 1), ("motion", 3), ("tables", 1), ("effects", 1),
        ("audio", 74), ("text", 5), ("scripts", 1), ("collision", 1), ("nav", 1), ("ui", 80),
        ("scenes", 1)]

names = sys.argv[1:]
chosen = [(n, w) for n, w in ROWS if not names or n in names]
total = max(1, sum(w for _, w in chosen))
running = 0
for name, weight in chosen:
    running += weight
    print(name, weight * 1000 // total, running * 1000 // total)
