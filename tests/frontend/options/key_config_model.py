#!/usr/bin/env python3
"""The key configuration's rows and assignments, as a model for the C++ screen. Reads one
press sequence a line (pad words in decimal, one an update, the screen already running on
row 0 with the default buttons); prints the eight buttons after each sequence."""

import sys

ROWS = 13
BUTTON_BITS = [0x100, 0x200, 0x400, 0x800, 0x4000, 0x8000, 0x2000, 0x1000]
DEFAULT = [5, 4, 1, 3, 7, 6, 0, 2]


def run(presses):
    buttons = list(DEFAULT)
    cursor = 0
    for word in presses:
        # up and down step the row, wrapping on a fresh press; the new row then acts
        if word & 0x1:
            cursor = (cursor - 1) % ROWS
        elif word & 0x2:
            cursor = (cursor + 1) % ROWS
        if 3 <= cursor <= 10:
            hit = [i for i, bit in enumerate(BUTTON_BITS) if word & bit]
            if hit:
                function = cursor - 3
                button = hit[0]
                if button in buttons:
                    buttons[buttons.index(button)] = buttons[function]
                buttons[function] = button
        elif cursor == 11 and word & 0x110:
            buttons = list(DEFAULT)
        elif cursor == 12 and word & 0x110:
            break  # the screen fades out and takes no more input
    return buttons


for line in sys.stdin:
    if line.strip():
        print(" ".join(str(b) for b in run([int(w) for w in line.split()])))
