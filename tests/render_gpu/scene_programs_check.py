"""Checks a capture of flat-coloured, unlit boxes against their numpy projection.

Usage: scene_programs_check.py CAPTURE.png SPEC.txt
SPEC lines (numbers separated by spaces):
  size W H
  camera EX EY EZ YAW PITCH FOV ASPECT
  flat CX CY CZ HX HY HZ R G B      a box whose front face (the side facing the eye, -z) shows R G B
  shade CX CY CZ HX HY HZ R G B     a shadow volume straddling a wall at CZ: the wall inside it shows R G B
  wall X Y Z R G B                  one point of the wall shows R G B
The view and projection are built from the camera as the scene builds them: forward (sin yaw
cos pitch, sin pitch, cos yaw cos pitch), side = normalise(forward x up), up' = side x forward,
rows side, up', forward; projection [0] = 1 / t / aspect, [5] = 1 / t, [10] = 1.00001, [11] = 1,
[14] = -0.10000099 with t = tan(fov / 2). Each box is sampled at the centre of its visible
face and at four points half way to its corners; a pixel off by more than 3 in a channel is
printed. Prints "ok" when every pixel matches.
"""
import sys

import numpy as np
from PIL import Image


def camera_matrices(eye, yaw, pitch, fov, aspect):
    f = np.array([np.sin(yaw) * np.cos(pitch), np.sin(pitch), np.cos(yaw) * np.cos(pitch)])
    s = np.cross(f, [0.0, 1.0, 0.0])
    s = s / np.linalg.norm(s)
    u = np.cross(s, f)
    view = np.eye(4)
    view[0, :3], view[1, :3], view[2, :3] = s, u, f
    view[:3, 3] = [-s.dot(eye), -u.dot(eye), -f.dot(eye)]
    t = np.tan(np.radians(fov) * 0.5)
    proj = np.zeros((4, 4))
    proj[0, 0] = 1.0 / t / aspect
    proj[1, 1] = 1.0 / t
    proj[2, 2] = 1.00001
    proj[3, 2] = 1.0
    proj[2, 3] = -0.10000099
    return view, proj


def pixel_of(point, view, proj, w, h):
    clip = proj @ view @ np.append(point, 1.0)
    ndc = clip[:3] / clip[3]
    return int(np.floor((ndc[0] + 1.0) * 0.5 * w)), int(np.floor((1.0 - ndc[1]) * 0.5 * h))


def main():
    picture = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
    view = proj = None
    w = h = 0
    bad = []
    checked = 0
    for line in open(sys.argv[2]):
        words = line.split()
        if not words:
            continue
        kind, values = words[0], [float(v) for v in words[1:]]
        if kind == "size":
            w, h = int(values[0]), int(values[1])
            if picture.shape[:2] != (h, w):
                bad.append("capture is %dx%d, not %dx%d" % (picture.shape[1], picture.shape[0], w, h))
            continue
        if kind == "camera":
            view, proj = camera_matrices(np.array(values[:3]), values[3], values[4], values[5], values[6])
            continue
        if kind == "wall":
            points, colour = [np.array(values[:3])], values[3:6]
        else:
            centre, half, colour = np.array(values[:3]), np.array(values[3:6]), values[6:9]
            face_z = centre[2] - half[2] if kind == "flat" else centre[2]
            points = [np.array([centre[0] + dx * half[0], centre[1] + dy * half[1], face_z])
                      for dx, dy in ((0, 0), (0.5, 0.5), (-0.5, 0.5), (0.5, -0.5), (-0.5, -0.5))]
        for point in points:
            x, y = pixel_of(point, view, proj, w, h)
            checked += 1
            got = picture[y, x]
            if np.max(np.abs(got - np.array(colour))) > 3:
                bad.append("%s at %d,%d: %s, expected %s" % (line.strip(), x, y, list(got), colour))
    if checked == 0:
        bad.append("nothing checked")
    print("\n".join(bad) if bad else "ok")


main()
