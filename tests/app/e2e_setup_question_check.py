"""Finds the report question in the setup window's captures of a run.

Usage: e2e_setup_question_check.py OUTPUT [PID]

OUTPUT is the program's standard output, where the setup names each capture it writes
("setup: wrote PATH", printed once the file is whole). A capture shows the question when
its YES and NO buttons are drawn where the question puts them (260 x 66 at x 362 and 658,
top edge 664, each with its ring and face in the focused or the plain look) and the question
line is drawn in the accent colour across y 350..390 of the 1280 x 960 canvas (no other panel
draws accent there). Without PID every capture is judged in order; with PID the newest one is
judged while the process lives, so a script can wait for the question before it answers.
Prints "setup question: frame N" for the first capture found showing it and exits 0; else
prints what the last capture showed and exits 1.
"""

import os
import re
import sys
import time

import numpy
from PIL import Image

kCanvas = (1280, 960)
kAccent = (252, 196, 0)
kWhite = (255, 255, 255)
kFocusedRing = (40, 30, 0)
kPlainFace = (14, 14, 18)
kButtonTop, kButtonHeight = 664, 66
kButtons = (("YES", 362), ("NO", 658))
kQuestionBand = (240, 1040, 350, 390)
kQuestionPixels = 60
kWaitSeconds = 170
kWrote = re.compile(r"^setup: wrote (.*setup_(\d+)\.png)$", re.M)


def near(pixel, colour, tolerance=12):
    return int(numpy.abs(pixel[:3] - numpy.array(colour)).max()) <= tolerance


def judge(path):
    """What the capture shows: a dict of the parts found, or None when it can't be read."""
    try:
        image = numpy.asarray(Image.open(path).convert("RGB")).astype(int)
    except (OSError, ValueError):
        return None
    h, w = image.shape[:2]
    scale = min(w / kCanvas[0], h / kCanvas[1])
    left, top = (w - kCanvas[0] * scale) / 2, (h - kCanvas[1] * scale) / 2

    def at(x, y):
        return image[int(top + y * scale), int(left + x * scale)]

    found = {}
    middle = kButtonTop + kButtonHeight / 2
    for name, x in kButtons:
        ring, face = at(x + 2.5, middle), at(x + 20, middle)
        focused = near(ring, kFocusedRing) and near(face, kAccent)
        plain = near(ring, kWhite) and near(face, kPlainFace)
        found[name] = "focused" if focused else "plain" if plain else "no"
    x0, x1, y0, y1 = (int(v * scale) for v in kQuestionBand)
    band = image[int(top) + y0 : int(top) + y1, int(left) + x0 : int(left) + x1]
    accent = int((numpy.abs(band - numpy.array(kAccent)).max(axis=2) <= 24).sum())
    found["question line"] = "yes" if accent >= kQuestionPixels else "no"
    return found


def shows_question(found):
    return found is not None and found["YES"] != "no" and found["NO"] != "no" and found["question line"] == "yes"


def describe(found):
    if found is None:
        return "nothing readable"
    return ", ".join("%s %s" % (k, v) for k, v in found.items())


def captures(output):
    try:
        with open(output, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return []
    return [(int(m.group(2)), m.group(1)) for m in kWrote.finditer(text)]


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass
    # A process that ended but is not yet reaped counts as gone.
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().split(") ")[-1][:1] != "Z"
    except OSError:
        return False


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    output = sys.argv[1]
    last = (None, None)
    if len(sys.argv) == 2:
        for frame, path in captures(output):
            found = judge(path)
            last = (frame, found)
            if shows_question(found):
                print("setup question: frame %d" % frame)
                return 0
    else:
        pid = int(sys.argv[2])
        deadline = time.monotonic() + kWaitSeconds
        judged = None
        while time.monotonic() < deadline:
            running = alive(pid)
            shots = captures(output)
            if shots and shots[-1][0] != judged:
                judged = shots[-1][0]
                found = judge(shots[-1][1])
                last = (judged, found)
                if shows_question(found):
                    print("setup question: frame %d" % judged)
                    return 0
            if not running:
                break
            time.sleep(0.05)
    if last[0] is None:
        print("setup question: no capture written")
    else:
        print("setup question: not shown; the last capture (frame %d) shows %s" % (last[0], describe(last[1])))
    return 1


if __name__ == "__main__":
    sys.exit(main())
