#!/usr/bin/env python3
"""Checks the viewer's captures of a pose-file fight, independently of the program.

  frames W H SHOT...
      every shot is W x H, fully opaque and not one flat colour.
  fighters SCENE WITH WITHOUT W H X,Y,Z ...
      WITH and WITHOUT are the same frame with the fighters in view and moved out of it;
      SCENE is the pose file (its eye, look and fov lines); every X,Y,Z is a placed
      fighter. Each fighter's body, projected through the pose camera, lands on pixels
      that differ between the two shots, and every differing pixel lies near a fighter.
  tint SCENE SHOT W H X,Y,Z R G B
      the pixels around the fighter placed at X,Y,Z lean to the colour R G B.

Prints what it found and exits 1 on a failed check.
"""
import math
import sys

import numpy as np
from PIL import Image

from capture_diff import changed_pixels

# The sample builds' leg box is centred one unit above the fighter's placed position.
BODY_RISE = 1.0
# Pixels around a projected point searched for the fighter's own pixels.
NEAR = 6
# How far from a fighter's projected point (in picture heights) its pixels may reach.
REACH = 0.2


def load(path):
    return np.asarray(Image.open(path).convert("RGBA")).astype(np.int32)


def check_frames(width, height, shots):
    ok = True
    for path in shots:
        image = Image.open(path)
        pixels = load(path)
        colours = np.unique(pixels[:, :, :3].reshape(-1, 3), axis=0)
        print(f"{path}: {image.size[0]}x{image.size[1]} {image.mode}, alpha {pixels[:, :, 3].min()}.."
              f"{pixels[:, :, 3].max()}, {len(colours)} colours")
        if image.size != (width, height):
            print(f"  want {width}x{height}")
            ok = False
        if pixels[:, :, 3].min() != 255:
            print("  not fully opaque")
            ok = False
        if len(colours) < 2:
            print("  one flat colour")
            ok = False
    return ok


def read_scene(path):
    eye = look = None
    fov = 52.0
    for raw in open(path):
        words = raw.split("#")[0].split()
        if not words:
            continue
        if words[0] == "eye":
            eye = [float(v) for v in words[2:5]]
        elif words[0] == "look":
            look = [float(v) for v in words[2:5]]
        elif words[0] == "fov":
            fov = float(words[1])
    return np.array(eye), np.array(look), fov


def project(eye, look, fov, width, height, point):
    """The pixel a world point lands on: a look-at camera, +y up, 0.1 near plane."""
    d = look - eye
    yaw = math.atan2(d[0], d[2])
    pitch = math.atan2(d[1], math.hypot(d[0], d[2]))
    forward = np.array([math.sin(yaw) * math.cos(pitch), math.sin(pitch), math.cos(yaw) * math.cos(pitch)])
    side = np.cross(forward, [0.0, 1.0, 0.0])
    side /= np.linalg.norm(side)
    up = np.cross(side, forward)
    v = np.asarray(point) - eye
    x, y, z = side @ v, up @ v, forward @ v
    t = math.tan(math.radians(fov) / 2.0)
    ndc_x = x / (t * width / height) / z
    ndc_y = y / t / z
    return (ndc_x + 1.0) / 2.0 * width, (1.0 - ndc_y) / 2.0 * height


def check_fighters(scene, with_path, without_path, width, height, fighters):
    eye, look, fov = read_scene(scene)
    changed = changed_pixels(with_path, without_path, "RGBA")
    ys, xs = np.nonzero(changed)
    print(f"{with_path}: {len(xs)} pixels differ from {without_path}")
    if len(xs) == 0:
        return False
    ok = True
    points = []
    for text in fighters:
        placed = np.array([float(v) for v in text.split(",")])
        px, py = project(eye, look, fov, width, height, placed + [0.0, BODY_RISE, 0.0])
        points.append((px, py))
        x0, x1 = max(int(px) - NEAR, 0), min(int(px) + NEAR + 1, width)
        y0, y1 = max(int(py) - NEAR, 0), min(int(py) + NEAR + 1, height)
        hits = int(changed[y0:y1, x0:x1].sum()) if x0 < x1 and y0 < y1 else 0
        print(f"  fighter at {text} projects to {px:.1f} {py:.1f}: {hits} changed pixels near it")
        if hits == 0:
            ok = False
    distance = np.full(len(xs), np.inf)
    for px, py in points:
        distance = np.minimum(distance, np.hypot(xs - px, ys - py))
    far = int((distance > REACH * height).sum())
    print(f"  {far} changed pixels farther than {REACH * height:.0f} from every fighter")
    return ok and far == 0


def check_tint(scene, path, width, height, placed, colour):
    eye, look, fov = read_scene(scene)
    point = np.array([float(v) for v in placed.split(",")]) + [0.0, BODY_RISE, 0.0]
    px, py = project(eye, look, fov, width, height, point)
    pixels = load(path)
    x0, y0 = max(int(px) - NEAR, 0), max(int(py) - NEAR, 0)
    patch = pixels[y0:int(py) + NEAR + 1, x0:int(px) + NEAR + 1, :3].reshape(-1, 3).mean(axis=0)
    want = np.array(colour, dtype=float)
    lead = int(np.argmax(want))
    print(f"{path}: mean {patch.round(1).tolist()} around {px:.1f} {py:.1f}, want it to lean to {colour}")
    others = [patch[k] for k in range(3) if k != lead]
    return patch[lead] > 2.0 * max(others) + 8.0


def main(argv):
    if argv[1] == "frames":
        ok = check_frames(int(argv[2]), int(argv[3]), argv[4:])
    elif argv[1] == "fighters":
        ok = check_fighters(argv[2], argv[3], argv[4], int(argv[5]), int(argv[6]), argv[7:])
    elif argv[1] == "tint":
        ok = check_tint(argv[2], argv[3], int(argv[4]), int(argv[5]), argv[6], [int(v) for v in argv[7:10]])
    else:
        print("unknown check " + argv[1])
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
