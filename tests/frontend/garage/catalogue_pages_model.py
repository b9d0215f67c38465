"""An independent model of the playlist editor's catalogue pages, in Python integers.

Reads one owned-song count a line on standard input and prints the number of pages of
fifteen songs the catalogue shows for it (always at least one).
"""
import math
import sys

PAGE = 15

for line in sys.stdin:
    n = int(line)
    print(max(1, math.ceil(n / PAGE)))
