#!/usr/bin/env python3
"""Checks that a versus capture draws one fighter where its camera puts it, independently of
the program.

Usage: versus_fighters_check.py <trace> <shot> <with.png> <without.png> <width> <height> <slot>

The trace holds the run's "views: ..." lines (each view's camera and rect on the 640 x 480
base, each fighter's drawn position); the lines of the shot are the ones ending in "of SHOT".
WITH is the shot as drawn, WITHOUT the same frame with fighter SLOT left out of the drawing.
The fighter is projected through every view's camera by a look-at model of its own (+y up,
yaw about y from +z, pitch up, roll about the view axis, fov vertical, the aspect of the view's
pixels). Checks: the fighter lands inside at least one view; in every view it lands in, pixels
near its projected body differ between the two shots (a share of the pixels around its middle); no differing pixel lies outside the
projection of a box around the fighter. Prints what it found; exits 1 on a failed check."""

import math
import sys

import numpy as np

from capture_diff import changed_pixels, no_stray_pixels

# The sample builds stand about four units tall on their placed position, one unit of the legs
# sunk below it (the stage's floor box); the body's middle is a unit above it.
BODY_RISE = 1.0
BOX_HALF = 2.0
BOX_LOW = -2.0
BOX_HIGH = 6.0
# Pixels around the projected body searched for changed pixels, and the part of them that
# must have changed: the body covers its middle.
NEAR = 3
NEAR_SHARE = 0.3
# Pixels the box's outline is widened by, for edge smoothing.
MARGIN = 2
# The projection's near plane.
NEAR_PLANE = 0.1


def read_trace(path, shot):
    views, fighters = [], {}
    for raw in open(path):
        line = raw.rstrip("\n")
        head, sep, name = line.partition(" of ")
        if not sep or name != shot or not head.startswith("views: "):
            continue
        words = head.split()
        if words[1] == "view":
            at = words.index("rect")
            rect = [float(w) for w in words[at + 1:at + 5]]
            at = words.index("eye")
            eye = np.array([float(w) for w in words[at + 1:at + 4]])
            views.append({"index": int(words[2]), "rect": rect, "eye": eye,
                          "yaw": float(words[words.index("yaw") + 1]),
                          "pitch": float(words[words.index("pitch") + 1]),
                          "roll": float(words[words.index("roll") + 1]),
                          "fov": float(words[words.index("fov") + 1])})
        elif words[1] == "fighter":
            at = words.index("at")
            fighters[int(words[2])] = np.array([float(w) for w in words[at + 1:at + 4]])
    return views, fighters


def project(view, width, height, point):
    """The pixel a world point lands on and its depth in front of the camera."""
    yaw, pitch, roll = view["yaw"], view["pitch"], view["roll"]
    forward = np.array([math.sin(yaw) * math.cos(pitch), math.sin(pitch), math.cos(yaw) * math.cos(pitch)])
    side = np.cross(forward, [0.0, 1.0, 0.0])
    side /= np.linalg.norm(side)
    up = np.cross(side, forward)
    d = np.asarray(point, dtype=float) - view["eye"]
    x, y, z = side @ d, up @ d, forward @ d
    x, y = math.cos(roll) * x - math.sin(roll) * y, math.sin(roll) * x + math.cos(roll) * y
    rx, ry, rw, rh = view["rect"]
    sx, sy = width / 640.0, height / 480.0
    aspect = (rw * sx) / (rh * sy)
    t = math.tan(math.radians(view["fov"]) / 2.0)
    if z <= NEAR_PLANE:
        return None, None, z
    ndc_x = x / (t * aspect) / z
    ndc_y = y / t / z
    return (rx + (ndc_x + 1.0) / 2.0 * rw) * sx, (ry + (1.0 - ndc_y) / 2.0 * rh) * sy, z


def view_pixels(view, width, height):
    rx, ry, rw, rh = view["rect"]
    sx, sy = width / 640.0, height / 480.0
    return (int(math.floor(rx * sx)), int(math.floor(ry * sy)), int(math.ceil((rx + rw) * sx)),
            int(math.ceil((ry + rh) * sy)))


def main(argv):
    trace, shot, with_path, without_path = argv[1:5]
    width, height, slot = int(argv[5]), int(argv[6]), int(argv[7])
    views, fighters = read_trace(trace, shot)
    if not views or slot not in fighters:
        print(f"{shot}: no views or no fighter {slot} in the trace")
        return 1
    changed = changed_pixels(with_path, without_path)
    print(f"{shot}: {int(changed.sum())} pixels differ without fighter {slot}")
    placed = fighters[slot]
    allowed = np.zeros(changed.shape, dtype=bool)
    ok = True
    seen = 0
    for view in views:
        vx0, vy0, vx1, vy1 = view_pixels(view, width, height)
        px, py, depth = project(view, width, height, placed + [0.0, BODY_RISE, 0.0])
        corners = [project(view, width, height, placed + [dx, dy, dz])
                   for dx in (-BOX_HALF, BOX_HALF) for dy in (BOX_LOW, BOX_HIGH) for dz in (-BOX_HALF, BOX_HALF)]
        front = [(x, y) for x, y, _ in corners if x is not None]
        if len(front) == len(corners):
            xs, ys = [x for x, _ in front], [y for _, y in front]
            bx0, bx1 = max(int(math.floor(min(xs))) - MARGIN, vx0), min(int(math.ceil(max(xs))) + MARGIN, vx1)
            by0, by1 = max(int(math.floor(min(ys))) - MARGIN, vy0), min(int(math.ceil(max(ys))) + MARGIN, vy1)
            if bx0 < bx1 and by0 < by1:
                allowed[by0:by1, bx0:bx1] = True
        elif front:
            allowed[vy0:vy1, vx0:vx1] = True  # the box crosses the camera plane
        inside = px is not None and vx0 <= px < vx1 and vy0 <= py < vy1
        if not inside:
            print(f"  view {view['index']}: fighter {slot} is not in view (depth {depth:.2f})")
            continue
        seen += 1
        x0, x1 = max(int(px) - NEAR, vx0), min(int(px) + NEAR + 1, vx1)
        y0, y1 = max(int(py) - NEAR, vy0), min(int(py) + NEAR + 1, vy1)
        hits = int(changed[y0:y1, x0:x1].sum())
        print(f"  view {view['index']}: fighter {slot} at {placed.tolist()} projects to {px:.1f} {py:.1f} "
              f"(depth {depth:.2f}): {hits} changed pixels near it")
        if hits < NEAR_SHARE * (x1 - x0) * (y1 - y0):
            ok = False
    if seen == 0:
        print(f"  fighter {slot} is in no view")
        ok = False
    if not no_stray_pixels(changed, allowed, "the fighter's box"):
        ok = False
    print("ok" if ok else "failed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
