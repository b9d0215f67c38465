#!/usr/bin/env python3
"""Writes bc1_ordering_data.cpp: the BC1 cluster-fit orderings and their priority lists.

An ordering splits the 16 pixels of a block, sorted along the colour axis, into
consecutive runs: four runs (one per palette entry) for four-colour blocks, three runs
(endpoint 0, endpoint 1, midpoint) for three-colour blocks. The orderings are listed in
lexicographic order of their counts. The priority list of an ordering names the orderings
the cluster fit tries when the current selectors fall into it, most promising first.

The lists are measured: on made-up sample blocks (smooth gradients, noise, two- and
three-colour blocks, near-grey and near-black blocks, from a fixed seed) each block gets
starting selectors from its principal axis, which names its current ordering; then every
ordering is solved by least squares, rounded to 5:6:5 and scored against the block, and
the best few orderings earn points for the current one (more for a better rank, alike
for equal errors). Each
list takes the orderings with the most points, then fills up with the orderings whose
counts are nearest (sum of count differences), ties to the lower index.

The encoder's output bytes depend on these tables: regenerate only on purpose.
Run from this folder: python3 gen_bc1_orderings.py (needs numpy).
"""

import itertools

import numpy as np

LIST4 = 128
LIST3 = 32
SAMPLES = 24000
TOP = 12
SEED = 0x5eed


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
    blocks = []
    for i in range(n):
        kind = i % 6
        if kind == 0:  # noise around a colour
            base = rng.integers(0, 256, 3)
            spread = rng.integers(1, 80)
            b = base + rng.integers(-spread, spread + 1, (16, 3))
        elif kind == 1:  # gradient between two colours
            c0, c1 = rng.integers(0, 256, (2, 3))
            dx, dy = rng.normal(size=2)
            t = np.array([dx * (p % 4) + dy * (p // 4) for p in range(16)])
            t = (t - t.min()) / max(t.max() - t.min(), 1e-9)
            b = c0 + np.outer(t, c1 - c0) + rng.normal(0, 3, (16, 3))
        elif kind == 2:  # two colours
            c = rng.integers(0, 256, (2, 3))
            b = c[rng.integers(0, 2, 16)]
        elif kind == 3:  # three colours
            c = rng.integers(0, 256, (3, 3))
            b = c[rng.integers(0, 3, 16)]
        elif kind == 4:  # near grey
            g = rng.integers(0, 256, 16)
            b = g[:, None] + rng.integers(-6, 7, (16, 3))
        else:  # near black with some bright pixels
            b = rng.integers(0, 12, (16, 3))
            bright = rng.integers(0, 16, rng.integers(1, 8))
            b[bright] = rng.integers(64, 256, (len(bright), 3))
        blocks.append(np.clip(np.rint(b), 0, 255))
    return np.array(blocks, dtype=np.float64)


def expand565(q):
    r = (q[..., 0] * 8 + q[..., 0] // 4)
    g = (q[..., 1] * 4 + q[..., 1] // 16)
    b = (q[..., 2] * 8 + q[..., 2] // 4)
    return np.stack([r, g, b], axis=-1)


def quantise(v):
    """v in 0-255 units, any shape (..., 3): nearest 5:6:5 expanded to 8 bits."""
    v = np.clip(v, 0, 255)
    q = np.stack([np.rint(v[..., 0] * 31 / 255), np.rint(v[..., 1] * 63 / 255),
                  np.rint(v[..., 2] * 31 / 255)], axis=-1).astype(np.int64)
    return expand565(q).astype(np.float64)


def solve(weights, sorted_px):
    """weights: (O, 16) weight of endpoint 1 per sorted position (0-1); sorted_px: (16, 3).
    Least-squares endpoints (O, 3) each, averaging when the system is singular."""
    w1 = weights
    w0 = 1 - weights
    a = (w0 * w0).sum(1)
    b = (w0 * w1).sum(1)
    c = (w1 * w1).sum(1)
    x = w0 @ sorted_px
    y = w1 @ sorted_px
    det = a * c - b * b
    ok = np.abs(det) > 1e-8
    det = np.where(ok, det, 1)
    e0 = (c[:, None] * x - b[:, None] * y) / det[:, None]
    e1 = (a[:, None] * y - b[:, None] * x) / det[:, None]
    mean = sorted_px.mean(0)
    e0 = np.where(ok[:, None], e0, mean)
    e1 = np.where(ok[:, None], e1, mean)
    return e0, e1


def run_weights(table, weights_of_run):
    out = np.zeros((len(table), 16))
    for i, counts in enumerate(table):
        pos = 0
        for run, n in enumerate(counts):
            out[i, pos:pos + n] = weights_of_run[run]
            pos += n
    return out


# Four-colour runs sit at 0, 1/3, 2/3 and 1; three-colour runs at 0 (endpoint 0),
# 1 (endpoint 1) and 1/2 (midpoint), laid out along the axis as endpoint 0, midpoint,
# endpoint 1.
W4 = run_weights(ORD4, [0, 1 / 3, 2 / 3, 1])
W3 = np.zeros((len(ORD3), 16))
for i, (k0, k1, k2) in enumerate(ORD3):
    W3[i, k0:k0 + k2] = 0.5
    W3[i, k0 + k2:] = 1
INDEX4 = {o: i for i, o in enumerate(ORD4)}
INDEX3 = {o: i for i, o in enumerate(ORD3)}


def axis_of(px):
    d = px - px.mean(0)
    cov = d.T @ d
    v = px.max(0) - px.min(0) + 1e-3
    for _ in range(6):
        v = cov @ v
        n = np.abs(v).max()
        if n < 1e-9:
            return np.array([0.299, 0.587, 0.114])
        v = v / n
    return v


def errors(px, e0, e1, fractions):
    """Block error of each candidate (O,) with palette entries at the given fractions."""
    pal = np.stack([e0 + f * (e1 - e0) for f in fractions], axis=1)  # (O, E, 3)
    pal = np.floor(pal)
    d = ((px[None, :, None, :] - pal[:, None, :, :]) ** 2).sum(-1)  # (O, 16, E)
    return d.min(-1).sum(-1)


def credit(row, err):
    """Points for the orderings that rank among the best TOP errors: 1 / (1 + rank), where
    rank counts the orderings strictly better, so tied orderings earn alike."""
    levels = np.unique(err)[:TOP]
    for rank, level in enumerate(levels):
        better = int((err < level).sum())
        if better >= TOP:
            break
        row[err == level] += 1.0 / (1 + better)


def measure(blocks):
    score4 = np.zeros((len(ORD4), len(ORD4)))
    score3 = np.zeros((len(ORD3), len(ORD3)))
    for px in blocks:
        if (px == px[0]).all():
            continue
        axis = axis_of(px)
        proj = px @ axis
        order = np.argsort(proj, kind="stable")
        sp = px[order]
        lo, hi = proj.min(), proj.max()
        t = (proj - lo) / max(hi - lo, 1e-9)
        # Starting selectors as the encoder's principal-axis start leaves them.
        s4 = np.clip(np.rint(t * 3), 0, 3).astype(int)
        cur4 = INDEX4[tuple(int((s4 == k).sum()) for k in range(4))]
        s3 = np.clip(np.rint(t * 2), 0, 2).astype(int)
        cur3 = INDEX3[(int((s3 == 0).sum()), int((s3 == 2).sum()), int((s3 == 1).sum()))]

        e0, e1 = solve(W4, sp)
        q0, q1 = quantise(e0), quantise(e1)
        err = errors(px, q0, q1, [0, 1 / 3, 2 / 3, 1])
        credit(score4[cur4], err)

        e0, e1 = solve(W3, sp)
        q0, q1 = quantise(e0), quantise(e1)
        err = errors(px, q0, q1, [0, 0.5, 1])
        credit(score3[cur3], err)
    return score4, score3


def priority_lists(table, score, length):
    counts = np.array(table)
    lists = []
    for i in range(len(table)):
        dist = np.abs(counts - counts[i]).sum(1)
        # Most points first, then nearest counts, then lower index.
        keys = sorted(range(len(table)), key=lambda o: (-score[i, o], dist[o], o))
        lists.append(keys[:length])
    return lists


def rows(values, per_line):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(str(v) for v in values[i:i + per_line]) + ",")
    return "\n".join(lines)


def main():
    rng = np.random.default_rng(SEED)
    blocks = sample_blocks(rng, SAMPLES)
    score4, score3 = measure(blocks)
    lists4 = priority_lists(ORD4, score4, LIST4)
    lists3 = priority_lists(ORD3, score3, LIST3)

    out = []
    out.append("// Generated by gen_bc1_orderings.py in this folder: the cluster-fit orderings in")
    out.append("// lexicographic order of their counts, and per ordering the orderings to try next,")
    out.append("// measured on seeded made-up sample blocks (see the script). The encoder's output")
    out.append("// bytes depend on these tables: regenerate only on purpose. Do not edit.")
    out.append('#include "cook/bc1_ordering_data.h"')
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
    with open("bc1_ordering_data.cpp", "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
