"""An independent model of the town map's turning and marker, in numpy float32 with Python's
math.atan2.

Input lines on standard input:
  turn SPIN MONEY N x1 y1 ... xN yN     the stick for N updates; prints one line per update:
                                        "marker_angle turn_sum spin money paid"
  marker CLOCK BOB APPEAR LEAVE MOVE CADENCE FX FY TX TY W H SX SY
                                        prints "x y scale" of the marker
Floats are printed as the exact decimal of their float32 value.
"""
import math
import sys

import numpy as np

f32 = np.float32
TWO_PI = f32(2.0 * math.pi)
PI = f32(math.pi)
MONEY_MAX = 99999999


def turn(spin, money, moves):
    spinning = False
    marker = f32(0)
    ref = f32(0)
    total = f32(0)
    for x, y in moves:
        paid = 0
        if x == 0 and y == 0:
            spinning = False
            marker = f32(0)
            ref = f32(0)
        else:
            a = f32(math.atan2(y, x))
            if not spinning:
                spinning = True
                marker = f32(0)
                total = f32(0)
                ref = a
            else:
                nxt = f32(ref - a)
                ch = f32(nxt - marker)
                while ch > PI:
                    ch = f32(ch - TWO_PI)
                while ch < -PI:
                    ch = f32(ch + TWO_PI)
                marker = nxt
                total = f32(total + ch)
                if (total > TWO_PI or total < -TWO_PI) and spin <= 99:
                    spin += 10
                    total = f32(0)
                    after = min(max(money + 10, 0), MONEY_MAX)
                    paid = 1 if after != money else 0
                    money = after
        print(repr(float(marker)), repr(float(total)), spin, money, paid)


def fraction(clock, start, limit):
    if limit <= 0:
        return f32(1)
    return min(f32(1), f32(f32(clock - start) / f32(limit)))


def marker(clock, bob, appear, leave, move, cadence, fx, fy, tx, ty, w, h, sx, sy):
    scale = 60 // max(1, cadence)
    limit = 8 * scale
    g = fraction(move, 0, limit)
    mx = f32(f32(fx + f32(f32(tx - fx) * g)) + f32(w * f32(0.5)))
    my = f32(f32(fy + f32(f32(ty - fy) * g)) + f32(h * f32(0.5)))
    if bob != -1:
        t = f32(clock - bob)
        mx = f32(mx + f32(4) * np.sin(f32(TWO_PI * t) / f32(100 * scale)))
        my = f32(my + f32(4) * np.sin(f32(TWO_PI * t) / f32(64 * scale)))
    v = f32(0)
    if appear != -1:
        v = fraction(clock, appear, limit)
    if leave != -1:
        v = min(max(f32(1) - fraction(clock, leave, limit), f32(0)), f32(1))
    x = f32(sx + f32(f32(mx - sx) * v))
    y = f32(sy + f32(f32(my - sy) * v))
    print(repr(float(x)), repr(float(y)), repr(float(v)))


for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    if words[0] == "turn":
        spin, money, n = int(words[1]), int(words[2]), int(words[3])
        values = [int(v) for v in words[4:4 + 2 * n]]
        turn(spin, money, list(zip(values[0::2], values[1::2])))
    elif words[0] == "marker":
        ints = [int(v) for v in words[1:7]]
        floats = [f32(float(v)) for v in words[7:15]]
        marker(*ints, *floats)
