#!/usr/bin/env python3
"""The frames at which a held direction moves the focus, from a float32 model of the
repeat timers: the press moves at once, the first held frame only starts the timer, later
frames add dt and repeat at 0.32 s before the first repeat and 0.08 s after it, the timer
starting again from 0. One second of frames at each frame time; prints the C++ table."""

import numpy as np

FIRST = np.float32(0.32)
NEXT = np.float32(0.08)


def moves(rate):
    dt = np.float32(1) / np.float32(rate)
    frames = rate
    held = False
    repeating = False
    timer = np.float32(0)
    out = []
    for frame in range(frames):
        if not held:
            held, repeating, timer = True, False, np.float32(0)
            out.append(frame)  # the press's own edge
            continue
        timer = np.float32(timer + dt)
        if timer >= (NEXT if repeating else FIRST):
            timer = np.float32(0)
            repeating = True
            out.append(frame)
    return out


for rate in (30, 60, 144):
    frames = ", ".join(str(f) for f in moves(rate))
    print(f"    {{{rate}, {{{frames}}}}},")
