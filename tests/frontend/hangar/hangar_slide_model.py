"""An independent model of the hangar's card slide in numpy float32.

Each input line is "CADENCE N c1 ... cN": the cursor to move to before each of N updates
(-1 for no move). For every update it prints the eleven card x values and the slide offset,
as the exact decimals of their float32 values.
"""
import sys

import numpy as np

f32 = np.float32
REST, SPACING, TURN, REACH, OFFSET_REACH = f32(149), f32(269), f32(2959), f32(1494), f32(1345)


def run(cadence, moves):
    limit = 8 * (60 // max(1, cadence))
    cursor, counter, offset = 0, limit, f32(0)
    xs = [f32(0)] * 11
    for move in moves:
        if move >= 0 and move != cursor:
            cursor = move
            counter = 0
            offset = f32(xs[cursor] - REST)
            if offset > OFFSET_REACH:
                offset = f32(offset - TURN)
            elif offset < -OFFSET_REACH:
                offset = f32(offset + TURN)
        counter = min(counter + 1, limit)
        if counter >= limit:
            c = REST
        else:
            c = f32(REST + f32(f32(1) - f32(f32(counter) / f32(limit))) * offset)
        for k in range(11):
            x = f32(c + f32(SPACING * f32(k)))
            if x > REACH:
                x = f32(x - TURN)
            elif x < -REACH:
                x = f32(x + TURN)
            xs[(cursor + k) % 11] = x
        print(" ".join(repr(float(v)) for v in xs + [offset]))


for line in sys.stdin:
    words = [int(v) for v in line.split()]
    if words:
        run(words[0], words[2:2 + words[1]])
