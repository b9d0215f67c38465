#!/usr/bin/env python3
"""The dealer's purchase rules, as a model for the C++ rules. One case per input line:
  price TOTAL DIVISOR                      -> the offer's price: TOTAL x 1.1 in single precision,
                                              truncated, then the
                                              divisor as a signed byte (1 or a price of 0 keep
                                              it, below 1 free, else (p + d // 2) // d, at least 1)
  buy MONEY PRICE FREE NEEDED CHOSEN SPARE -> "MESSAGE MONEY": the buy check of a complete
                                              machine needing NEEDED entries with FREE free ones,
                                              then, when the garage choice opens, the buy into
                                              the chosen garage (empty, full or locked); SPARE 1
                                              adds another owned empty garage
"""

import struct
import sys


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def price(total, divisor):
    # The product of two floats is exact in a double; rounding it once gives the float product.
    p = int(f32(f32(total) * f32(1.1)))
    d = divisor - 256 if divisor > 127 else divisor
    if d == 1 or p == 0:
        return p
    if d < 1:
        return 0
    return max(1, (p + d // 2) // d)


def buy(money, cost, free, needed, chosen, spare):
    room = free >= needed
    empty_garage = chosen == "empty" or spare
    if not (room and empty_garage):
        return (1 if free > 0 and room else 0), money
    if money < cost:
        return (0 if free == 0 else 2), money
    if chosen == "empty":
        return 5, money - cost
    return (3 if chosen == "full" else 4), money


for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    if words[0] == "price":
        print(price(int(words[1]), int(words[2])))
    elif words[0] == "buy":
        message, left = buy(int(words[1]), int(words[2]), int(words[3]), int(words[4]), words[5], words[6] == "1")
        print(message, left)
