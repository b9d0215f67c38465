"""Checks a capture of flat-coloured, unlit boxes against their numpy projection.

Usage: scene_programs_check.py CAPTURE.png SCENE.txt
SCENE lines (numbers separated by spaces):
  size W H
  camera EX EY EZ YAW PITCH FOV ASPECT
  flat CX CY CZ HX HY HZ R G B      a box whose front face (the side facing the eye, -z) shows R G B
  shade CX CY CZ HX HY HZ R G B     a shadow volume straddling a wall at CZ: the wall inside it shows R G B
  wall X Y Z R G B                  one point of the wall shows R G B
  fog R G B START END DENSITY MODE  the frame's fog (mode 0 none, 1 exp, 2 exp2, 3 linear)
  case PROGRAM CX CY CZ H FLAGS STAGES TINT VR VG VB VA TR TG TB TA DX DY DZ DIFFUSE AMBIENT BR BG BB
                                    a cube of half size H drawn by program 0 or 1 with those push
                                    words, vertex colour V, texture 0 T, light direction D with
                                    grey diffuse and ambient, in front of B: its front face shows
                                    what the model below makes of them
The view and projection are built from the camera as the scene builds them: forward (sin yaw
cos pitch, sin pitch, cos yaw cos pitch), side = normalise(forward x up), up' = side x forward,
rows side, up', forward; projection [0] = 1 / t / aspect, [5] = 1 / t, [10] = 1.00001, [11] = 1,
[14] = -0.10000099 with t = tan(fov / 2). Each box is sampled at the centre of its visible
face and at four points half way to its corners; a pixel off by more than 3 in a channel is
printed. Prints "ok" when every pixel matches.

The case model follows the scene programs' flags and stage bytes: the colour starts as the
vertex colour (shader flag bit 2) or white; lit (bit 4, program 0) it is multiplied by
ambient + diffuse x max(0, n . -direction), clamped to 1; each stage byte's low two bits
modulate by its texture (1), add it (2) or multiply by the tint 0xAARRGGBB (3), and its bits
2-3 let the stage's alpha multiply the alpha; bit 1 drops alpha below 0.5 / 255, bit 15 below
0.5 (the box is then not drawn); the fog (always for program 1, at the view depth) mixes the
fog colour in by 1 - keep.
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


def fog_keep(fog, distance):
    start, end, density, mode = fog[3:7]
    if mode == 3:
        return min(max((end - distance) / (end - start), 0.0), 1.0) if end > start else float(distance < end)
    if mode == 1:
        return np.exp(-density * distance)
    if mode == 2:
        return np.exp(-(density * distance) ** 2)
    return 1.0


def case_colour(values, fog, view):
    program, centre, half = int(values[0]), np.array(values[1:4]), values[4]
    flags, stages, tint = int(values[5]), int(values[6]), int(values[7]) & 0xFFFFFFFF
    vertex, texel = np.array(values[8:12]) / 255.0, np.array(values[12:16]) / 255.0
    direction, diffuse, ambient = np.array(values[16:19]), values[19], values[20]
    behind = values[21:24]
    colour = vertex.copy() if flags & 0x4 else np.ones(4)
    if program == 0 and flags & 0x10:
        length = np.linalg.norm(direction)
        to_light = -direction / length if length > 0 else np.zeros(3)
        light = min(max(ambient + diffuse * max(np.dot([0.0, 0.0, -1.0], to_light), 0.0), 0.0), 1.0)
        colour[:3] *= light
    tint_rgba = np.array([(tint >> 16) & 255, (tint >> 8) & 255, tint & 255, tint >> 24]) / 255.0
    for k in range(4):
        mode = (stages >> (8 * k)) & 255
        op = mode & 3
        if op == 0:
            continue
        source = tint_rgba if op == 3 else (texel if k == 0 else np.ones(4))
        colour[:3] = np.minimum(colour[:3] + source[:3], 1.0) if op == 2 else colour[:3] * source[:3]
        if mode & 12:
            colour[3] *= source[3]
    if flags & 0x8002:
        if colour[3] < (0.5 if flags & 0x8000 else 0.5 / 255.0):
            return behind
    if program == 1 or flags & 0x1:
        depth = (view @ np.append(centre - [0.0, 0.0, half], 1.0))[2]
        keep = fog_keep(fog, depth)
        colour[:3] = np.array(fog[:3]) * (1.0 - keep) + colour[:3] * keep
    return list(np.round(colour[:3] * 255.0))


def main():
    picture = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
    view = proj = None
    fog = [0.0] * 7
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
        if kind == "fog":
            fog = values
            continue
        if kind == "wall":
            points, colour = [np.array(values[:3])], values[3:6]
        else:
            if kind == "case":
                centre, half = np.array(values[1:4]), np.array([values[4]] * 3)
                colour = case_colour(values, fog, view)
            else:
                centre, half, colour = np.array(values[:3]), np.array(values[3:6]), values[6:9]
            face_z = centre[2] if kind == "shade" else centre[2] - half[2]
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
