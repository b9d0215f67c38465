"""Checks a capture of billboards drawn by the particle program.

Usage: particle_burst_check.py CAPTURE.png SCENE.txt
SCENE lines:
  size W H
  proj P0 P5             the projection's x and y scales (camera space to clip)
  sample X Y Z R G B     the camera-space point must show R G B (within 3 a channel)
A point projects as the renderer draws: ndc = (P0 x / z, P5 y / z), pixel column
floor((ndc.x + 1) / 2 W), row floor((1 - ndc.y) / 2 H). Prints "ok" when every sample matches.
"""
import math
import sys

from PIL import Image


def main():
    picture = Image.open(sys.argv[1]).convert("RGB")
    w = h = 0
    p0 = p5 = 1.0
    bad = []
    for line in open(sys.argv[2]):
        f = line.split()
        if not f:
            continue
        if f[0] == "size":
            w, h = int(f[1]), int(f[2])
        elif f[0] == "proj":
            p0, p5 = float(f[1]), float(f[2])
        elif f[0] == "sample":
            x, y, z = (float(v) for v in f[1:4])
            want = [int(v) for v in f[4:7]]
            col = int(math.floor((p0 * x / z + 1.0) * 0.5 * w))
            row = int(math.floor((1.0 - p5 * y / z) * 0.5 * h))
            got = list(picture.getpixel((col, row)))
            if any(abs(a - b) > 3 for a, b in zip(got, want)):
                bad.append("%s: pixel (%d, %d) is %s" % (line.strip(), col, row, got))
    for b in bad:
        print(b)
    if not bad:
        print("ok")


main()
