"""An independent float32 model of the layout editor core, run over input scripts.

Reads a script on stdin: "view x y w h", "snap s step", "object id x y w h" lines,
then "frame px py down ctrl shift undo redo delete copy paste nudge_x nudge_y" lines
(floats as the bits of float32). Prints, per frame, the objects' ids and bits, the
selection and the two stack sizes.
"""

import math
import sys

import numpy as np

F = np.float32


def f(bits):
    return np.array([int(bits)], dtype=np.uint32).view(np.float32)[0]


def bits(v):
    return int(np.array([v], dtype=np.float32).view(np.uint32)[0])


def rnd(v):
    d = float(v)
    if math.isnan(d) or math.isinf(d):
        return F(d)
    return F(math.copysign(math.floor(abs(d) + 0.5), d))


def clamp_pos(v, size):
    if v < F(0):
        return F(0)
    hi = max(F(1) - size, F(0))
    return hi if hi < v else v


def clamp_size(v):
    return min(max(v, F(0.01)), F(1))


class Obj:
    def __init__(self, oid, x, y, w, h):
        self.id, self.x, self.y, self.w, self.h = oid, x, y, w, h

    def copy(self):
        return Obj(self.id, self.x, self.y, self.w, self.h)

    def key(self):
        return (self.id, bits(self.x), bits(self.y), bits(self.w), bits(self.h))


def same(a, b):
    return len(a) == len(b) and all(
        p.id == q.id and p.x == q.x and p.y == q.y and p.w == q.w and p.h == q.h for p, q in zip(a, b))


class Editor:
    def __init__(self, objects, snap, step):
        self.objs = objects
        self.snap, self.step = snap, step
        self.sel, self.primary, self.clip = [], -1, []
        self.was_down = self.dragging = self.drag_changed = False
        self.kind = 0
        self.su = self.sv = F(0)
        self.bounds = (F(0), F(0), F(0), F(0))
        self.start, self.dsel = [], []
        self.undo, self.redo = [], []
        self.push(self.objs)

    def valid(self, i):
        return 0 <= i < len(self.objs)

    def push(self, objs):
        if self.undo and same(self.undo[-1], objs):
            return
        self.undo.append([o.copy() for o in objs])
        self.redo = []
        if len(self.undo) > 64:
            self.undo.pop(0)

    def refresh_primary(self):
        if not self.sel:
            self.primary = -1
        elif self.primary not in self.sel:
            self.primary = self.sel[-1]

    def prune(self):
        self.sel = [i for i in self.sel if self.valid(i)]
        self.refresh_primary()

    def bounds_of(self, idx):
        found = False
        for i in idx:
            if not self.valid(i):
                continue
            o = self.objs[i]
            if not found:
                l, t, r, b = o.x, o.y, o.x + o.w, o.y + o.h
                found = True
                continue
            l, t = min(l, o.x), min(t, o.y)
            r, b = max(r, o.x + o.w), max(b, o.y + o.h)
        return (l, t, r - l, b - t) if found else None

    @staticmethod
    def handle(x, y, w, h, px, py):
        band = lambda e, p: e - F(4) <= p <= e - F(4) + F(8)
        L, R, T, B = band(x, px), band(x + w, px), band(y, py), band(y + h, py)
        ix, iy = x <= px <= x + w, y <= py <= y + h
        for cond, kind in ((L and T, 6), (R and T, 7), (L and B, 8), (R and B, 9), (L and iy, 2), (R and iy, 3),
                           (T and ix, 4), (B and ix, 5), (ix and iy, 1)):
            if cond:
                return kind
        return 0

    def hit(self, vx, vy, vw, vh, px, py):
        if vw <= 0 or vh <= 0:
            return None
        screen = lambda r: self.handle(vx + r[0] * vw, vy + r[1] * vh, vw * r[2], vh * r[3], px, py)
        if len(self.sel) > 1:
            box = self.bounds_of(self.sel)
            if box is not None:
                k = screen(box)
                if k:
                    return (-1, k)
        for i in self.sel:
            if self.valid(i):
                o = self.objs[i]
                k = screen((o.x, o.y, o.w, o.h))
                if k:
                    return (i, k)
        for i in range(len(self.objs) - 1, -1, -1):
            o = self.objs[i]
            k = screen((o.x, o.y, o.w, o.h))
            if k:
                return (i, k)
        return None

    def select_add(self, i):
        if i < 0:
            return
        if i not in self.sel:
            self.sel = sorted(self.sel + [i])
        self.primary = i

    def begin(self, kind, u, v):
        self.su, self.sv = u, v
        self.dragging = kind != 0
        self.drag_changed = False
        self.kind = kind
        self.dsel = list(self.sel)
        self.start = [self.objs[i].copy() for i in self.sel if self.valid(i)]
        b = self.bounds_of(self.sel)
        self.bounds = b if b is not None else (F(0), F(0), F(0), F(0))

    def end_drag(self):
        if self.drag_changed:
            self.push(self.objs)
        self.dragging = self.drag_changed = False
        self.start, self.dsel = [], []

    def move_sel(self, dx, dy):
        moved = False
        for i in self.sel:
            if not self.valid(i):
                continue
            o = self.objs[i]
            x, y = clamp_pos(o.x + dx, o.w), clamp_pos(o.y + dy, o.h)
            if x != o.x or y != o.y:
                o.x, o.y, moved = x, y, True
        return moved

    def resize_box(self, box, du, dv):
        x, y, w, h = box
        k = self.kind
        if k in (2, 6, 8):
            x, w = box[0] + du, box[2] - du
        if k in (3, 7, 9):
            w = box[2] + du
        if k in (4, 6, 7):
            y, h = box[1] + dv, box[3] - dv
        if k in (5, 8, 9):
            h = box[3] + dv
        if self.snap and self.step > 0:
            x, y, w, h = (rnd(c / self.step) * self.step for c in (x, y, w, h))
        w, h = clamp_size(w), clamp_size(h)
        return clamp_pos(x, w), clamp_pos(y, h), w, h

    @staticmethod
    def snap_delta(guides, start, size, d):
        lo, hi = start + d, start + size + d
        first = lambda e: next((g for g in guides if abs(e - g) <= F(0.01)), None)
        gl, gh = first(lo), first(hi)
        if gl is not None and (gh is None or abs(lo - gl) <= abs(hi - gh)):
            return gl - start
        if gh is not None:
            return gh - (start + size)
        return d

    def drag(self, du, dv):
        if self.kind == 1:
            dx, dy = du, dv
            if self.snap:
                vg, hg = [F(0), F(0.5), F(1)], [F(0), F(0.5), F(1)]
                for i, o in enumerate(self.objs):
                    if i in self.dsel:
                        continue
                    vg += [o.x, o.x + F(0.5) * o.w, o.x + o.w]
                    hg += [o.y, o.y + F(0.5) * o.h, o.y + o.h]
                dx = self.snap_delta(vg, self.bounds[0], self.bounds[2], du)
                dy = self.snap_delta(hg, self.bounds[1], self.bounds[3], dv)
            for k, i in enumerate(self.dsel):
                if k >= len(self.start) or not self.valid(i):
                    continue
                o, s = self.objs[i], self.start[k]
                x, y = s.x + dx, s.y + dy
                if self.snap and self.step > 0:
                    x, y = rnd(x / self.step) * self.step, rnd(y / self.step) * self.step
                o.x, o.y = clamp_pos(x, o.w), clamp_pos(y, o.h)
            return
        if not self.start:
            return
        if len(self.dsel) <= 1:
            if not self.valid(self.primary) or not self.dsel or self.dsel[0] != self.primary:
                return
            s = self.start[0]
            o = self.objs[self.primary]
            o.x, o.y, o.w, o.h = self.resize_box((s.x, s.y, s.w, s.h), du, dv)
            return
        bx, by, bw, bh = self.bounds
        nx, ny, nw, nh = self.resize_box(self.bounds, du, dv)
        sx = F(1) if bw <= 0 else nw / bw
        sy = F(1) if bh <= 0 else nh / bh
        for k in range(min(len(self.dsel), len(self.start))):
            i = self.dsel[k]
            if not self.valid(i):
                continue
            s, o = self.start[k], self.objs[i]
            o.w, o.h = clamp_size(s.w * sx), clamp_size(s.h * sy)
            o.x = clamp_pos((s.x - bx) * sx + nx, o.w)
            o.y = clamp_pos((s.y - by) * sy + ny, o.h)

    def update(self, vx, vy, vw, vh, px, py, down, ctrl, shift, undo, redo, delete, copy, paste, nx, ny):
        self.prune()
        if (undo or redo or (delete and self.sel)) and self.dragging:
            self.end_drag()
        if undo and len(self.undo) >= 2:
            self.redo.append(self.undo.pop())
            self.objs = [o.copy() for o in self.undo[-1]]
            self.prune()
        if redo and self.redo:
            self.objs = [o.copy() for o in self.redo[-1]]
            self.undo.append([o.copy() for o in self.objs])
            self.redo.pop()
            self.prune()
        if delete and self.sel:
            for i in sorted(set(i for i in self.sel if self.valid(i)), reverse=True):
                del self.objs[i]
            self.sel, self.primary = [], -1
            self.push(self.objs)
        if copy and self.sel:
            self.clip = [self.objs[i].copy() for i in self.sel if self.valid(i)]
        if paste and self.clip:
            self.sel, self.primary = [], -1
            for c in self.clip:
                o = Obj(1000 + len(self.objs), clamp_pos(c.x + F(0.02), c.w), clamp_pos(c.y + F(0.02), c.h), c.w, c.h)
                self.objs.append(o)
                self.select_add(len(self.objs) - 1)
            self.push(self.objs)
        if (nx != 0 or ny != 0) and self.sel:
            if self.move_sel(nx, ny):
                self.push(self.objs)
        u = (px - vx) / vw if vw > 0 else F(0)
        v = (py - vy) / vh if vh > 0 else F(0)
        if down:
            if not self.was_down:
                h = self.hit(vx, vy, vw, vh, px, py)
                if h is None:
                    if not ctrl and not shift:
                        self.sel, self.primary = [], -1
                elif h[0] < 0:
                    self.begin(h[1], u, v)
                else:
                    i = h[0]
                    if ctrl or shift:
                        if i in self.sel:
                            self.sel = [j for j in self.sel if j != i]
                            self.refresh_primary()
                        else:
                            self.select_add(i)
                    elif i not in self.sel:
                        self.sel, self.primary = [i], i
                    if i in self.sel:
                        self.primary = i
                        self.begin(h[1], u, v)
            if self.dragging:
                before = [o.copy() for o in self.objs]
                self.drag(u - self.su, v - self.sv)
                if not same(self.objs, before) and not self.drag_changed:
                    self.push(before)
                    self.drag_changed = True
        elif self.was_down and self.dragging:
            self.end_drag()
        self.was_down = down


def main():
    view, objs, editor = None, [], None
    for line in sys.stdin:
        p = line.split()
        if p[0] == "view":
            view = [f(b) for b in p[1:5]]
        elif p[0] == "snap":
            snap, step = p[1] == "1", f(p[2])
        elif p[0] == "object":
            objs.append(Obj(int(p[1]), *(f(b) for b in p[2:6])))
        elif p[0] == "frame":
            if editor is None:
                editor = Editor(objs, snap, step)
            px, py = f(p[1]), f(p[2])
            flags = [c == "1" for c in p[3:11]]
            editor.update(*view, px, py, *flags, f(p[11]), f(p[12]))
            out = ["objs"] + [" ".join(str(k) for k in o.key()) for o in editor.objs]
            out += ["sel"] + [str(i) for i in editor.sel]
            out += ["stacks", str(len(editor.undo)), str(len(editor.redo))]
            print(" ".join(out))


if __name__ == "__main__":
    main()
