"""An independent model of the layout editor's overlay, drawn with numpy.

Usage: layout_overlay_model.py SCENE PIXELS FONT

SCENE is a text file of lines:
  view X Y W H          the frame's origin and size in pixels
  step S                the grid step
  object ID LABEL X Y W H   one per object, in order; LABEL "-" for none
  dragged D             the dragged object's index, -1 for none
  selection I...        the selected indices (may be empty)
  drag_kind K           the editor's drag kind (2..9 name a handle, 1 + its number)
PIXELS holds the drawn picture as rows of RGBA bytes, W + 20 by H + 40.

Every pixel outside the labels must match the model within 2 a channel, allowing
edges to land one pixel off either way; the t = 1 label of the top row must begin
its ink where the label's origin, trunc(X) + W - 28, puts it. Prints "ok" or the
first differences and exits 1.
"""

import math
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

TOLERANCE = 2


F = np.float32


def rgba(r, g, b, a):
    return (r, g, b, a)


GRID_LINE = rgba(40, 40, 50, 120)
GRID_LABEL = rgba(150, 160, 190, 210)
DRAG = (rgba(220, 200, 90, 70), rgba(250, 230, 110, 230))
SELECTED = (rgba(120, 210, 120, 70), rgba(140, 240, 140, 230))
PLAIN = (rgba(60, 170, 255, 40), rgba(60, 170, 255, 200))
GROUP_OUTLINE = rgba(180, 210, 255, 200)
HANDLE_HOT = (rgba(250, 230, 120, 170), rgba(255, 250, 140, 240))
HANDLE = (rgba(110, 170, 255, 140), rgba(40, 120, 230, 220))


class Canvas:
    def __init__(self, width, height):
        self.pixels = np.zeros((height, width, 3), dtype=np.float64)
        self.width = width
        self.height = height

    def blend(self, x0, y0, x1, y1, colour):
        """Blends the colour over the pixels [x0, x1) x [y0, y1)."""
        x0, x1 = max(x0, 0), min(x1, self.width)
        y0, y1 = max(y0, 0), min(y1, self.height)
        if x0 >= x1 or y0 >= y1:
            return
        alpha = colour[3] / 255.0
        src = np.array(colour[:3], dtype=np.float64)
        area = self.pixels[y0:y1, x0:x1]
        area[:] = src * alpha + area * (1.0 - alpha)

    def fill(self, x, y, w, h, colour):
        x0, y0 = math.floor(x), math.floor(y)
        self.blend(x0, y0, x0 + max(math.ceil(w), 1), y0 + max(math.ceil(h), 1), colour)

    def outline(self, x, y, w, h, colour):
        x0, y0 = math.floor(x), math.floor(y)
        x1, y1 = math.floor(x + w - F(1)), math.floor(y + h - F(1))
        self.blend(x0, y0, x1 + 1, y0 + 1, colour)
        if y1 > y0:
            self.blend(x0, y1, x1 + 1, y1 + 1, colour)
        self.blend(x0, y0 + 1, x0 + 1, y1, colour)
        if x1 > x0:
            self.blend(x1, y0 + 1, x1 + 1, y1, colour)

    def vertical(self, x, y0, y1, colour):
        column = math.floor(x)
        self.blend(column, math.floor(y0), column + 1, math.floor(y1) + 1, colour)

    def horizontal(self, y, x0, x1, colour):
        row = math.floor(y)
        self.blend(math.floor(x0), row, math.floor(x1) + 1, row + 1, colour)


class Labels:
    """Where the labels go; their pixels are left out of the comparison."""

    def __init__(self, font, width, height):
        self.font = font
        self.mask = np.zeros((height, width), dtype=bool)
        self.placed = []

    def add(self, text, x, y):
        right = x + math.ceil(self.font.getlength(text))
        self.placed.append((text, x, y, right))
        self.mask[max(y - 2, 0):max(y + 28, 0), max(x - 2, 0):max(right + 3, 0)] = True


def trunc(value):
    return int(value)


def draw_grid(canvas, labels, w, h, x, y, step):
    step = min(max(F(step), F(0.01)), F(0.5))
    n = max(math.ceil(F(1.0) / step), 1)
    fx, fy, fw, fh = F(x), F(y), F(w), F(h)
    for i in range(n + 1):
        t = min(F(i) * step, F(1.0))
        px = fw * t
        canvas.vertical(fx + px, fy, fy + fh, GRID_LINE)
        text = "%.3f" % float(t)
        left = trunc(x) + min(max(trunc(px) - 14, 0), max(w - 28, 0))
        labels.add(text, left, trunc(y) + 2)
        if 0.0001 < t < 0.9999:
            labels.add(text, left, trunc(y) + max(h - 18, 0))
    for j in range(n + 1):
        t = F(j) * step
        if t > F(1.0):
            t = F(1.0)
        py = fh * t
        canvas.horizontal(fy + py, fx, fx + fw, GRID_LINE)
        if 0.0001 < t < 0.9999:
            text = "%.3f" % float(t)
            top = trunc(y) + min(max(trunc(py) - 8, 0), max(h - 16, 0))
            labels.add(text, trunc(x) + 2, top)
            labels.add(text, trunc(x) + max(w - 60, 2), top)


def draw_handles(canvas, box, hot):
    bx, by, bw, bh = box
    sw = F(18) if bw > F(18) else bw
    sh = F(18) if bh > F(18) else bh
    two, three, six, twelve = F(2), F(3), F(6), F(12)
    handles = [
        (5, bx - six, by - six, twelve, twelve),
        (6, bx + bw - six, by - six, twelve, twelve),
        (7, bx - six, by + bh - six, twelve, twelve),
        (8, bx + bw - six, by + bh - six, twelve, twelve),
        (3, bx + bw / two - sw / two, by - three, sw, six),
        (4, bx + bw / two - sw / two, by + bh - three, sw, six),
        (1, bx - three, by + bh / two - sh / two, six, sh),
        (2, bx + bw - three, by + bh / two - sh / two, six, sh),
    ]
    for number, hx, hy, hw, hh in handles:
        fill, outline = HANDLE_HOT if number == hot else HANDLE
        canvas.fill(hx, hy, hw, hh, fill)
        canvas.outline(hx, hy, hw, hh, outline)


def draw_objects(canvas, labels, scene):
    x, y, w, h = (F(v) for v in scene["view"])
    selection = scene["selection"]
    dragged = scene["dragged"]
    for index, (ident, label, ox, oy, ow, oh) in enumerate(scene["objects"]):
        box = (x + ox * w, y + oy * h, ow * w, oh * h)
        selected = index in selection
        fill, outline = DRAG if index == dragged else SELECTED if selected else PLAIN
        canvas.fill(*box, fill)
        canvas.outline(*box, outline)
        title = str(ident) if label == "-" else "%s (%d)" % (label, ident)
        labels.add(title, trunc(box[0]) + 6, trunc(box[1]) + 6)
        values = "x%.3f y%.3f w%.3f h%.3f" % (float(ox), float(oy), float(ow), float(oh))
        labels.add(values, trunc(box[0]) + 6, trunc(box[1]) + 24)
        if len(selection) <= 1 and selected:
            draw_handles(canvas, box, scene["hot"] if index == dragged else 0)
    if len(selection) > 1:
        chosen = [scene["objects"][i] for i in selection]
        x0 = min(o[2] for o in chosen)
        y0 = min(o[3] for o in chosen)
        x1 = max(o[2] + o[4] for o in chosen)
        y1 = max(o[3] + o[5] for o in chosen)
        box = (x + x0 * w, y + y0 * h, max((x1 - x0) * w, F(0)), max((y1 - y0) * h, F(0)))
        canvas.outline(*box, GROUP_OUTLINE)
        draw_handles(canvas, box, scene["hot"])


def read_scene(path):
    scene = {"objects": [], "selection": [], "dragged": -1, "hot": 0}
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            words = line.split()
            if not words:
                continue
            key, rest = words[0], words[1:]
            if key == "view":
                scene["view"] = tuple(int(v) for v in rest)
            elif key == "step":
                scene["step"] = float(rest[0])
            elif key == "object":
                scene["objects"].append((int(rest[0]), rest[1], *(F(float(v)) for v in rest[2:6])))
            elif key == "dragged":
                scene["dragged"] = int(rest[0])
            elif key == "selection":
                scene["selection"] = [int(v) for v in rest]
            elif key == "drag_kind":
                kind = int(rest[0])
                scene["hot"] = kind - 1 if 2 <= kind <= 9 else 0
    return scene


def neighbourhood_gap(a, b, mask):
    """For each pixel of a, the smallest channel gap to b at it or one pixel off."""
    height, width, _ = a.shape
    padded = np.pad(b, ((1, 1), (1, 1), (0, 0)), mode="edge")
    best = np.full((height, width), np.inf)
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            shifted = padded[1 + dy:1 + dy + height, 1 + dx:1 + dx + width]
            best = np.minimum(best, np.abs(a - shifted).max(axis=2))
    best[mask] = 0
    return best


def ink_bearing(font, text):
    """The first column of the text's ink, drawn by Pillow from its origin, at the
    coverage the drawn picture's ink threshold stands for."""
    picture = Image.new("L", (math.ceil(font.getlength(text)) + 8, 40), 0)
    ImageDraw.Draw(picture).text((0, 0), text, font=font, fill=255)
    coverage = np.asarray(picture).max(axis=0)
    label = max(GRID_LABEL[:3]) * GRID_LABEL[3] / 255.0
    return int(np.nonzero(coverage > 255.0 * 60.0 / label)[0][0])


def check_label_origin(actual, labels, font):
    """The ink of the top row's t = 1 label starts where its origin puts it."""
    top_labels = [p for p in labels.placed if p[2] == labels.placed[0][2]]
    last = next(p for p in top_labels if p[0] == "1.000")
    before = max(p[3] for p in top_labels if p[0] != "1.000" and p[1] < last[1])
    band = actual[last[2]:last[2] + 26, before + 1:, :]
    ink = np.nonzero(band.max(axis=2).max(axis=0) > 60)[0]
    if len(ink) == 0:
        return "no ink for the t = 1 label"
    ink_left = before + 1 + int(ink[0])
    bearing = ink_bearing(font, "1.000")
    if abs(ink_left - (last[1] + bearing)) > 1:
        return "t = 1 label ink at x %d, expected %d (origin %d, bearing %d)" % (
            ink_left, last[1] + bearing, last[1], bearing)
    return None


def main():
    scene = read_scene(sys.argv[1])
    font = ImageFont.truetype(sys.argv[3], 20)
    x, y, w, h = scene["view"]
    width, height = w + 20, h + 40
    raw = np.fromfile(sys.argv[2], dtype=np.uint8)
    if raw.size != width * height * 4:
        print("pixel file holds %d bytes, expected %d" % (raw.size, width * height * 4))
        return 1
    actual = raw.reshape(height, width, 4)[:, :, :3].astype(np.float64)
    canvas = Canvas(width, height)
    labels = Labels(font, width, height)
    draw_grid(canvas, labels, w, h, x, y, scene["step"])
    draw_objects(canvas, labels, scene)
    model = np.rint(canvas.pixels)
    failures = []
    for name, gap in (("drawn", neighbourhood_gap(actual, model, labels.mask)),
                      ("modelled", neighbourhood_gap(model, actual, labels.mask))):
        bad = np.argwhere(gap > TOLERANCE)
        for row, column in bad[:8]:
            failures.append("%s pixel (%d, %d): drawn %s model %s" % (
                name, column, row, actual[row, column].astype(int).tolist(),
                model[row, column].astype(int).tolist()))
        if len(bad) > 8:
            failures.append("%s: %d pixels differ in all" % (name, len(bad)))
    label_failure = check_label_origin(actual, labels, font)
    if label_failure:
        failures.append(label_failure)
    if failures:
        print("\n".join(failures))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
