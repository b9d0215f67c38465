#!/usr/bin/env python3
"""Reads the golden pad record of pad_state_test.cpp with struct and checks each field."""
import struct
import sys

GOLDEN = ("0100118110410040018000400000c80000000000"
          "6400204ed08a0a000a0000000000000001000000"
          "0000050000000000050000000000")

LAYOUT = "<BBHHHHHH8shhHHHHHHhhHHHHHH"
NAMES = ("connected reserved held_prev held pressed released repeat repeat_count analog "
         "left_x left_y left_dir_prev left_dir left_entered left_left left_repeat left_repeat_count "
         "right_x right_y right_dir_prev right_dir right_entered right_left right_repeat "
         "right_repeat_count").split()

# Two updates at cadence 60: first Up+Start, A at 200, right trigger at 63, left stick
# (20000, -30000), right stick (-100, 64); then Start, A at 200, left trigger at 100,
# the left stick where it was and the right stick centred.
EXPECTED = {
    "connected": 1, "reserved": 0,
    "held_prev": 0x0001 | 0x0010 | 0x0100 | 0x8000,
    "held": 0x0010 | 0x0100 | 0x4000,
    "pressed": 0x4000, "released": 0x0001 | 0x8000,
    "repeat": 0x4000, "repeat_count": 0,
    "analog": bytes([200, 0, 0, 0, 0, 0, 100, 0]),
    "left_x": 20000, "left_y": -30000,
    "left_dir_prev": 8 | 2, "left_dir": 8 | 2, "left_entered": 0, "left_left": 0,
    "left_repeat": 0, "left_repeat_count": 1,
    "right_x": 0, "right_y": 0,
    "right_dir_prev": 4 | 1, "right_dir": 0, "right_entered": 0, "right_left": 4 | 1,
    "right_repeat": 0, "right_repeat_count": 0,
}


def main():
    raw = bytes.fromhex(GOLDEN)
    if struct.calcsize(LAYOUT) != 54 or len(raw) != 54:
        print("pad record: expected 54 bytes, layout %d, golden %d" % (struct.calcsize(LAYOUT), len(raw)))
        return 1
    fields = dict(zip(NAMES, struct.unpack(LAYOUT, raw)))
    bad = [n for n in NAMES if fields[n] != EXPECTED[n]]
    for n in bad:
        print("pad record: %s is %r, expected %r" % (n, fields[n], EXPECTED[n]))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
