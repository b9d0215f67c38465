#!/usr/bin/env python3
"""The menu number fonts' text, by Python's own formatting. Reads one case a line:
  flags value fvalue digits decimals scale
(fvalue as float.hex) and prints the characters the number shows, '0'..'9', '-', '+', ','
and '.', or '_' for a number that shows nothing. Decimals are the fraction of scale times
fvalue rounded half up; a round-up carries into the integer part after its digit count
was taken."""

import sys
from decimal import ROUND_HALF_UP, Decimal

MINUS, PLUS, SEPARATORS, ZERO_PAD, TRAILING, NINES = 0x01, 0x02, 0x04, 0x10, 0x20, 0x40


def shown(flags, value, fvalue, digits, decimals, scale):
    sign = 0
    if value != 0 or fvalue != 0:
        sign = -1 if value < 0 or fvalue < 0 else 1
    whole = abs(value) * scale
    fraction = ""
    carry = False
    if decimals > 0:
        t = Decimal(scale) * (Decimal(abs(fvalue)) % 1)
        whole += int(t)
        rounded = (t % 1).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
        carry = rounded >= 1
        places = f"{rounded:.{decimals}f}".split(".")[1]
        if not flags & TRAILING:
            places = places.rstrip("0") or "0"
        fraction = "." + places
    overflow = digits < len(str(whole)) and flags & NINES
    if carry:
        whole += 1
    grouping = "," if flags & SEPARATORS else ""
    integer = ""
    if digits >= 1:
        if overflow:
            integer = format(int("9" * digits), grouping + "d")
        elif flags & ZERO_PAD or whole >= 10**digits:
            width = digits + ((digits - 1) // 3 if grouping else 0)
            integer = format(whole % 10**digits, f"0{width}{grouping}d")
        else:
            integer = format(whole, grouping + "d")
    prefix = ""
    if sign > 0 and flags & PLUS:
        prefix = "+"
    if sign < 0 and flags & MINUS:
        prefix = "-"
    return (prefix + integer + fraction) or "_"


for line in sys.stdin:
    fields = line.split()
    if len(fields) != 6:
        continue
    flags, value, digits, decimals, scale = (int(fields[i]) for i in (0, 1, 3, 4, 5))
    print(shown(flags, value, float.fromhex(fields[2]), digits, decimals, scale))
