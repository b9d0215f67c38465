#!/usr/bin/env python3
"""Decodes recorded step inputs (268 bytes each) with struct, independently of the C++
record: one line per record with the six header fields and the pending knock-out."""
import struct
import sys

RECORD = 268

def main(path):
    data = open(path, "rb").read()
    if len(data) % RECORD != 0:
        sys.exit("step_header_decode: %s: %d bytes is not a whole number of records" % (path, len(data)))
    for start in range(0, len(data), RECORD):
        record = data[start:start + RECORD]
        side, rise, forward, fast, yaw, pitch = struct.unpack("<bbbBii", record[:12])
        (knockout,) = struct.unpack("<i", record[260:264])
        rest = record[12:260] + record[264:]
        print(side, rise, forward, fast, yaw, pitch, knockout, "clear" if not any(rest) else "dirty")

if __name__ == "__main__":
    main(sys.argv[1])
