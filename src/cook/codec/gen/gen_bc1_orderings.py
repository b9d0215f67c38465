#!/usr/bin/env python3
"""Writes bc1_ordering_data.cpp: the BC1 cluster-fit orderings and their priority lists.

An ordering splits the 16 pixels of a block, sorted along the colour axis, into
consecutive runs: four runs (one per palette entry) for four-colour blocks, three runs
(endpoint 0, endpoint 1, midpoint) for three-colour blocks. The orderings are listed in
lexicographic order of their counts. The priority list of an ordering names the orderings
the cluster fit tries when the current selectors fall into it, most promising first.

The lists are measured on made-up sample blocks from a fixed seed (smooth gradients of a
few levels, as most of a picture is, wide gradients, noise, two- and three-colour blocks,
near-grey and near-black blocks, and wide smooth pictures moving about one 5:6:5 step a
block). Each block is taken to the state the encoder's cluster fit starts from:
principal-axis endpoints, the encoder's own selector choice (for four colours its projection and tie
rule, so the selector counts name the ordering the encoder will look up) and up to two
least-squares passes, in 5:6:5. Then every ordering is solved over the pixels sorted along
the current endpoints, rounded to 5:6:5 and scored against the block. Each list is built
greedily over the blocks of its current ordering: the next entry is the ordering that
most lowers their total error, each block's gain weighed by the inverse of its starting
error (plus a small floor), given the entries already on the list; so every prefix a
level tries is the best the samples can name, and smooth blocks count as much as noisy
ones. Orderings that gain nothing follow by the nearest run boundaries (sum of the moves
of the three, or two, boundaries), then by the lower index.

All arithmetic on pixels is integer, with one division per endpoint, except the
encoder's float32 projection, which is reproduced in float32; so the output is the same on
every machine. The encoder's output bytes depend on these tables: regenerate only
on purpose. Run from this folder: python3 gen_bc1_orderings.py [OUT] (needs numpy; OUT
defaults to bc1_ordering_data.cpp); with --check FILE it only compares FILE with what it
would write.
"""

import itertools
import sys

import numpy as np

LIST4 = 128
LIST3 = 32
SAMPLES = 8192
CHUNK = 64
SEED = 0x5eed
WEIGHT_FLOOR = 4


def orderings(runs):
    out = []
    for counts in itertools.product(range(17), repeat=runs - 1):
        if sum(counts) <= 16:
            out.append(counts + (16 - sum(counts),))
    return sorted(out)


ORD4 = orderings(4)
ORD3 = orderings(3)
assert len(ORD4) == 969 and len(ORD3) == 153


def sample_blocks(rng, n):
    blocks = np.zeros((n, 16, 3), dtype=np.int32)
    pos = np.arange(16)
    for i in range(n):
        kind = i % 9
        if kind in (0, 1, 2):  # smooth gradient of a few levels, the bulk of a picture
            base = rng.integers(0, 256, 3)
            span = rng.integers(0, [4, 8, 16, 32][kind if kind < 2 else rng.integers(2, 4)], 3)
            sign = rng.choice([-1, 1], 3)
            dx, dy = rng.normal(size=2)
            t = dx * (pos % 4) + dy * (pos // 4)
            t = (t - t.min()) / max(t.max() - t.min(), 1e-9)
            b = base + np.outer(t, sign * span)
        elif kind == 3:  # wide gradient between two colours, a little noise
            c0, c1 = rng.integers(0, 256, (2, 3))
            dx, dy = rng.normal(size=2)
            t = dx * (pos % 4) + dy * (pos // 4)
            t = (t - t.min()) / max(t.max() - t.min(), 1e-9)
            b = c0 + np.outer(t, c1 - c0) + rng.normal(0, 2, (16, 3))
        elif kind == 4:  # noise around a colour
            base = rng.integers(0, 256, 3)
            spread = rng.integers(1, 80)
            b = base + rng.integers(-spread, spread + 1, (16, 3))
        elif kind == 5:  # two or three colours
            c = rng.integers(0, 256, (3, 3))
            b = c[rng.integers(0, rng.integers(2, 4), 16)]
        elif kind == 6:  # near grey
            g = rng.integers(0, 256, 16)
            b = g[:, None] + rng.integers(-6, 7, (16, 3))
        elif kind == 8:  # a wide smooth picture: each channel moves about one step a block
            slope = rng.uniform(-0.4, 0.4, (2, 3))
            b = np.floor(rng.uniform(0, 255, 3) + np.outer(pos % 4, slope[0]) + np.outer(pos // 4, slope[1]))
        else:  # near black with some bright pixels
            b = rng.integers(0, 12, (16, 3))
            bright = rng.integers(0, 16, rng.integers(1, 8))
            b[bright] = rng.integers(64, 256, (len(bright), 3))
        blocks[i] = np.clip(np.rint(b), 0, 255).astype(np.int32)
    return blocks


TOP = np.array([31, 63, 31], dtype=np.int32)


def expand(q):
    """5:6:5 integers (..., 3) to 8-bit integers."""
    out = np.empty_like(q)
    out[..., 0] = q[..., 0] * 8 + q[..., 0] // 4
    out[..., 1] = q[..., 1] * 4 + q[..., 1] // 16
    out[..., 2] = q[..., 2] * 8 + q[..., 2] // 4
    return out


EXP = [expand(np.stack([np.arange(64)] * 3, axis=-1))[:, ch] for ch in range(3)]


def match_table(width_top, e, half):
    """The encoder's one-third (or one-half) match table, flavour 0: per target, its
    (first, second) column."""
    j, k = np.meshgrid(np.arange(width_top + 1), np.arange(width_top + 1), indexing="ij")
    value = (e[j] + e[k]) >> 1 if half else (e[j] + 2 * e[k]) // 3
    extra = np.abs(e[j] - e[k]) * 3 // 100
    flat_j, flat_k = j.ravel(), k.ravel()
    diag = flat_j == flat_k
    table = np.zeros((256, 2), dtype=np.int64)
    for t in range(256):
        err = (np.abs(value - t) + extra).ravel()
        first = int(err.argmin())
        later = np.nonzero(diag & (err == err[first]))[0]
        later = later[later > first]
        pick = int(later[-1]) if len(later) else first
        table[t] = (flat_k[pick], flat_j[pick])
    return table


THIRD = [match_table(TOP[ch], EXP[ch], False) for ch in range(3)]
HALF = [match_table(TOP[ch], EXP[ch], True) for ch in range(3)]


def matched(tables, px):
    avg = (px.sum(-2) + 8) >> 4
    q0 = np.stack([tables[ch][avg[..., ch], 0] for ch in range(3)], axis=-1)
    q1 = np.stack([tables[ch][avg[..., ch], 1] for ch in range(3)], axis=-1)
    return q0, q1


def average_match(px):
    """Endpoints of the block's average colour from the one-third match tables."""
    return matched(THIRD, px)


def half_match(px):
    """The same from the one-half match tables, for three-colour blocks."""
    return matched(HALF, px)


def quantise_int(v):
    """8-bit integers to 5:6:5, rounding to nearest as the encoder's integer rule."""
    t = v * TOP + 128
    return (t + (t >> 8)) >> 8


def round_threshold(num, den):
    """num / den in 0-255 units (float64 of exact integers) to 5:6:5: the nearest
    expansion, halves rounding down, as the encoder's threshold rule."""
    v = np.clip(num / den, 0, 255)
    out = np.empty(v.shape, dtype=np.int32)
    for ch in range(3):
        top = TOP[ch]
        e = EXP[ch][:top + 1]
        q = np.clip(np.floor(v[..., ch] * top / 255).astype(np.int64), 0, top)
        nxt = np.minimum(q + 1, top)
        mid = (e[q] + e[nxt]) / 2
        out[..., ch] = np.where((v[..., ch] > mid) & (q < top), q + 1, q)
    return out


def palette4(q0, q1):
    e0, e1 = expand(q0), expand(q1)
    return np.stack([e0, (2 * e0 + e1) // 3, (e0 + 2 * e1) // 3, e1], axis=-2)


def palette3(q0, q1):
    e0, e1 = expand(q0), expand(q1)
    return np.stack([e0, e1, (e0 + e1) // 2], axis=-2)


def evaluate(px, pal):
    """px (..., 16, 3), pal (..., E, 3): nearest-entry selectors and the block error."""
    d = sum((px[..., :, None, ch] - pal[..., None, :, ch]) ** 2 for ch in range(3))
    return d.argmin(-1), d.min(-1).sum(-1)


def evaluate4(px, pal):
    """The encoder's own four-colour choice: the entry pair nearest the pixel's projection
    (in float32, as the encoder computes it), the nearer of the two, ties to the upper one
    past the first pair. px (..., 16, 3), pal (..., 4, 3)."""
    d = pal[..., 3, :] - pal[..., 0, :]
    dd = (d * d).sum(-1).astype(np.float32)
    scale = np.float32(4) / (dd + np.float32(1.25e-6))
    rel = px - pal[..., None, 0, :]
    proj = (rel * d[..., None, :]).sum(-1).astype(np.float32)
    c = np.clip((proj * scale[..., None] + np.float32(0.5)).astype(np.int64), 1, 3)
    dist = sum((px[..., :, None, ch] - pal[..., None, :, ch]) ** 2 for ch in range(3))
    lo = np.take_along_axis(dist, (c - 1)[..., None], -1)[..., 0]
    hi = np.take_along_axis(dist, c[..., None], -1)[..., 0]
    low = (lo < hi) | ((lo == hi) & (c < 2))
    return np.where(low, c - 1, c), np.where(low, lo, hi).sum(-1)


def endpoints(a, b, c, x, y, scale):
    """Least-squares endpoints of the systems (a, b, c) with sums x, y (..., 3): 5:6:5
    endpoints and whether each system was solvable."""
    det = a * c - b * b
    ok = det != 0
    den = np.where(ok, det, 1)[..., None].astype(np.float64) / scale
    n0 = (c[..., None] * x - b[..., None] * y).astype(np.float64)
    n1 = (a[..., None] * y - b[..., None] * x).astype(np.float64)
    return round_threshold(n0, den), round_threshold(n1, den), ok


def solve(weights, total_w, px):
    """Each block's endpoints for its own weights of endpoint 1 (0-total_w) per pixel:
    weights (B, 16), px (B, 16, 3)."""
    w0 = total_w - weights
    x = (w0[..., None] * px).sum(-2)
    y = (weights[..., None] * px).sum(-2)
    return endpoints((w0 * w0).sum(-1), (w0 * weights).sum(-1), (weights * weights).sum(-1), x, y,
                     total_w)


def solve_all(table, weight_of_run, layout, total_w, px):
    """Every ordering's endpoints for every block of px (B, 16, 3), sorted along its axis,
    from running sums over the sorted pixels."""
    counts = np.array([[o[r] for r in layout] for o in table], dtype=np.int32)
    ends = np.concatenate([np.zeros((len(table), 1), dtype=np.int32), np.cumsum(counts, 1)], 1)
    runs = np.cumsum(np.concatenate([np.zeros_like(px[:, :1]), px], 1), 1)  # (B, 17, 3)
    x = np.zeros((len(px), len(table), 3), dtype=np.int32)
    y = np.zeros_like(x)
    a = np.zeros(len(table), dtype=np.int32)
    b = np.zeros_like(a)
    c = np.zeros_like(a)
    for r, run in enumerate(layout):
        w1 = weight_of_run[run]
        w0 = total_w - w1
        part = runs[:, ends[:, r + 1]] - runs[:, ends[:, r]]
        x += w0 * part
        y += w1 * part
        a += w0 * w0 * counts[:, r]
        b += w0 * w1 * counts[:, r]
        c += w1 * w1 * counts[:, r]
    return endpoints(a[None], b[None], c[None], x, y, total_w)


def principal_axis(px):
    """Initial endpoints of each block along its principal axis, as the encoder's default."""
    n = len(px)
    avg = (px.sum(1) + 8) >> 4
    d = px - avg[:, None, :]
    cov = np.einsum("bpi,bpj->bij", d, d).astype(np.float64) / 255
    rng = (px.max(1) - px.min(1)).astype(np.float64)
    v = rng.copy()
    v[:, 0] = np.where(cov[:, 0, 2] < 0, -v[:, 0], v[:, 0])
    v[:, 1] = np.where(cov[:, 1, 2] < 0, -v[:, 1], v[:, 1])
    for _ in range(4):
        v = np.stack([cov[:, i, 0] * v[:, 0] + cov[:, i, 1] * v[:, 1] + cov[:, i, 2] * v[:, 2]
                      for i in range(3)], axis=-1)
    m = np.abs(v).max(1)
    safe = np.where(m >= 2, m, 1)
    axis = np.trunc(v * 2048 / safe[:, None]).astype(np.int64) * 16
    axis = np.where((m >= 2)[:, None], axis, np.array([4896, 9616, 1872]))
    key = (px * axis[:, None, :]).sum(-1) + np.arange(16)
    lo = px[np.arange(n), key.argmin(1)]
    hi = px[np.arange(n), key.argmax(1)]
    return quantise_int(lo), quantise_int(hi)


def start_state4(px):
    """Endpoints and selectors the four-colour cluster fit starts from."""
    q0, q1 = principal_axis(px)
    sel, err = evaluate4(px, palette4(q0, q1))
    for _ in range(2):
        n0, n1, ok = solve(sel, 3, px)
        a0, a1 = average_match(px)
        n0 = np.where(ok[:, None], n0, a0)
        n1 = np.where(ok[:, None], n1, a1)
        nsel, nerr = evaluate4(px, palette4(n0, n1))
        take = (nerr < err) & ~((n0 == q0).all(1) & (n1 == q1).all(1))
        q0 = np.where(take[:, None], n0, q0)
        q1 = np.where(take[:, None], n1, q1)
        sel = np.where(take[:, None], nsel, sel)
        err = np.where(take, nerr, err)
    return q0, q1, sel, err


THREE_WEIGHT = np.array([0, 2, 1])  # endpoint 0, endpoint 1, midpoint, in halves


def start_state3(px):
    """The three-colour attempt's state before its cluster fit."""
    q0, q1 = principal_axis(px)
    sel, err = evaluate(px, palette3(q0, q1))
    for _ in range(2):
        n0, n1, ok = solve(THREE_WEIGHT[sel], 2, px)
        nsel, nerr = evaluate(px, palette3(n0, n1))
        take = ok & (nerr < err) & ~((n0 == q0).all(1) & (n1 == q1).all(1))
        q0 = np.where(take[:, None], n0, q0)
        q1 = np.where(take[:, None], n1, q1)
        sel = np.where(take[:, None], nsel, sel)
        err = np.where(take, nerr, err)
    return q0, q1, sel, err


INDEX4 = {o: i for i, o in enumerate(ORD4)}
INDEX3 = {o: i for i, o in enumerate(ORD3)}


def sorted_along(px, q0, q1):
    d = expand(q1) - expand(q0)
    key = ((px * d[:, None, :]).sum(-1) + (1 << 24)) * 16 + np.arange(16)
    order = np.argsort(key, axis=1, kind="stable")
    return np.take_along_axis(px, order[:, :, None], axis=1)


def measure(blocks, table, weight_of_run, layout, total_w, palette, state, fallback, index, score):
    """Per sample block: its current ordering, its current error and every ordering's
    error."""
    runs = len(layout)
    curs, errs, alls = [], [], []
    for start in range(0, len(blocks), CHUNK):
        px = blocks[start:start + CHUNK]
        px = px[~(px == px[:, :1]).all((1, 2))]
        if len(px) == 0:
            continue
        q0, q1, sel, err = state(px)
        cur = np.array([index[tuple(int((s == k).sum()) for k in range(runs))] for s in sel])
        sp = sorted_along(px, q0, q1)
        n0, n1, ok = solve_all(table, weight_of_run, layout, total_w, sp)
        a0, a1 = fallback(px[:, None, :, :])
        n0 = np.where(ok[..., None], n0, a0)
        n1 = np.where(ok[..., None], n1, a1)
        # Many orderings round to the same endpoints: score each pair once.
        n0, n1 = n0.astype(np.int64), n1.astype(np.int64)
        c0 = n0[..., 0] << 11 | n0[..., 1] << 5 | n0[..., 2]
        c1 = n1[..., 0] << 11 | n1[..., 1] << 5 | n1[..., 2]
        pack = (c0 << 16 | c1) + (np.arange(len(px), dtype=np.int64) << 32)[:, None]
        keys, inverse = np.unique(pack.ravel(), return_inverse=True)
        owner = keys >> 32
        flat0 = np.stack([(keys >> 27) & 31, (keys >> 21) & 63, (keys >> 16) & 31], axis=-1)
        flat1 = np.stack([(keys >> 11) & 31, (keys >> 5) & 63, keys & 31], axis=-1)
        _, e = score(px[owner], palette(flat0.astype(np.int32), flat1.astype(np.int32)))
        curs.append(cur)
        errs.append(err.astype(np.int64))
        alls.append(e[inverse].reshape(n0.shape[:2]).astype(np.int64))
    return np.concatenate(curs), np.concatenate(errs), np.concatenate(alls)


def boundaries(table):
    return np.cumsum(np.array(table)[:, :-1], axis=1)


def priority_lists(table, measured, length, layout):
    """Each list is built greedily over the sample blocks of its current ordering: the
    next entry is the ordering that most lowers their weighted total error, given the
    entries before it, so every prefix the levels use is as good as the samples can make
    it. A block's error counts relative to its starting error (smooth blocks, whose errors
    are small, weigh as much as noisy ones). Orderings that gain nothing follow by the
    nearest run boundaries (sum of the moves of the boundaries), then the lower index."""
    cur, err, every = measured
    weight = (1 << 24) // (err + WEIGHT_FLOOR)
    bounds = boundaries([tuple(o[r] for r in layout) for o in table])
    count = len(table)
    lists = []
    for i in range(count):
        dist = np.abs(bounds - bounds[i]).sum(1)
        fallback = sorted(range(count), key=lambda o: (dist[o], o))
        rank = np.empty(count, dtype=np.int64)
        rank[fallback] = np.arange(count)
        rows_of = np.nonzero(cur == i)[0]
        e = every[rows_of]
        w = weight[rows_of]
        m = err[rows_of].copy()
        taken = np.zeros(count, dtype=bool)
        out = []
        while len(out) < length:
            gain = (np.maximum(m[:, None] - e, 0) * w[:, None]).sum(0)
            gain[taken] = -1
            top = gain.max()
            if top <= 0:
                break
            tied = np.nonzero(gain == top)[0]
            o = int(tied[rank[tied].argmin()])
            out.append(o)
            taken[o] = True
            m = np.minimum(m, e[:, o])
        for o in fallback:
            if len(out) == length:
                break
            if not taken[o]:
                out.append(o)
                taken[o] = True
        lists.append(out)
    return lists


def rows(values, per_line):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(str(v) for v in values[i:i + per_line]) + ",")
    return "\n".join(lines)


def generate():
    rng = np.random.default_rng(SEED)
    blocks = sample_blocks(rng, SAMPLES)
    # Four-colour runs lie along the axis in selector order, weighing endpoint 1 by 0-3
    # thirds; three-colour runs as endpoint 0, midpoint, endpoint 1, by 0, 2, 1 halves.
    m4 = measure(blocks, ORD4, [0, 1, 2, 3], [0, 1, 2, 3], 3, palette4, start_state4, average_match, INDEX4,
                 evaluate4)
    m3 = measure(blocks, ORD3, [0, 2, 1], [0, 2, 1], 2, palette3, start_state3, half_match, INDEX3,
                 evaluate)
    lists4 = priority_lists(ORD4, m4, LIST4, [0, 1, 2, 3])
    lists3 = priority_lists(ORD3, m3, LIST3, [0, 2, 1])

    out = []
    out.append("// Generated by gen_bc1_orderings.py in this folder: the cluster-fit orderings in")
    out.append("// lexicographic order of their counts, and per ordering the orderings to try next,")
    out.append("// measured on seeded made-up sample blocks (see the script). The encoder's output")
    out.append("// bytes depend on these tables: regenerate only on purpose. Do not edit.")
    out.append('#include "cook/codec/gen/bc1_ordering_data.h"')
    out.append("")
    out.append("// clang-format off")
    out.append("const std::uint8_t kBc1Orderings4[kBc1OrderingCount4][4] = {")
    out.append(rows(["{%d, %d, %d, %d}" % o for o in ORD4], 8))
    out.append("};")
    out.append("")
    out.append("const std::uint8_t kBc1Orderings3[kBc1OrderingCount3][3] = {")
    out.append(rows(["{%d, %d, %d}" % o for o in ORD3], 10))
    out.append("};")
    out.append("")
    out.append("const std::uint16_t kBc1PriorityList4[kBc1OrderingCount4][kBc1PriorityLength4] = {")
    for lst in lists4:
        out.append("    {")
        out.append("    " + rows(lst, 16).replace("\n", "\n    "))
        out.append("    },")
    out.append("};")
    out.append("")
    out.append("const std::uint8_t kBc1PriorityList3[kBc1OrderingCount3][kBc1PriorityLength3] = {")
    for lst in lists3:
        out.append("    {")
        out.append("    " + rows(lst, 16).replace("\n", "\n    "))
        out.append("    },")
    out.append("};")
    out.append("// clang-format on")
    return "\n".join(out) + "\n"


def main():
    text = generate()
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        with open(sys.argv[2]) as f:
            if f.read() != text:
                print(sys.argv[2] + " differs from what gen_bc1_orderings.py writes")
                return 1
        return 0
    with open(sys.argv[1] if len(sys.argv) == 2 else "bc1_ordering_data.cpp", "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
