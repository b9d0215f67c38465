"""The picture of a one-colour BC1 sprite under a fade quad, from the sprite pass's rules.

fade_expected.py BLOCK FADE ALPHA BACKGROUND X Y W H
  BLOCK: the 8 bytes of the BC1 block in hex; FADE, BACKGROUND: RRGGBB in hex; ALPHA: the fade
  quad's alpha byte; X Y W H: the sprite on the 640 x 480 screen, drawn in a 640 x 480 window.
Prints three lines: "r g b" of the sprite under the fade, "r g b" of the background under it,
and "x0 y0 x1 y1", the first and last pixel columns and rows the sprite covers.
"""
import math
import sys

# The sprites' safe area of the 640 x 480 screen, and no widening in a 4:3 window.
SAFE = (32.0, 16.0, 576.0, 448.0)


def bc1_texel0(block):
    c0 = block[0] | (block[1] << 8)
    c1 = block[2] | (block[3] << 8)
    indices = int.from_bytes(block[4:8], "little")
    r5, g6, b5 = (c0 >> 11) & 31, (c0 >> 5) & 63, c0 & 31
    # Every texel takes end colour 0 only when its index is 0; the block must say so.
    assert indices == 0 and c0 >= c1, "not a one-colour block"
    return ((r5 << 3) | (r5 >> 2), (g6 << 2) | (g6 >> 4), (b5 << 3) | (b5 >> 2))


def over(dst, src, alpha):
    """Premultiplied src at alpha over dst, in 8-bit unsigned normalised values."""
    a = alpha / 255.0
    return tuple(min(255, max(0, round(s * a + d * (1.0 - a)))) for s, d in zip(src, dst))


def pixel_edge(units, origin, size):
    """A screen position mapped through the area's normalised coordinates to window pixels."""
    k = size * 0.5 - 0.5
    ndc = (units - origin - k) / k + 1.0 / size
    return origin + (ndc + 1.0) * 0.5 * size


def covered(lo, hi):
    """First and last pixel whose centre lies in [lo, hi)."""
    return math.ceil(lo - 0.5), math.ceil(hi - 0.5) - 1


def rgb(text):
    v = int(text, 16)
    return ((v >> 16) & 255, (v >> 8) & 255, v & 255)


def main():
    block = bytes.fromhex(sys.argv[1])
    fade, alpha, background = rgb(sys.argv[2]), int(sys.argv[3]), rgb(sys.argv[4])
    x, y, w, h = (math.floor(float(v)) for v in sys.argv[5:9])
    for colour in (over(bc1_texel0(block), fade, alpha), over(background, fade, alpha)):
        print(*colour)
    x0, x1 = covered(pixel_edge(x, SAFE[0], SAFE[2]), pixel_edge(x + w, SAFE[0], SAFE[2]))
    y0, y1 = covered(pixel_edge(y, SAFE[1], SAFE[3]), pixel_edge(y + h, SAFE[1], SAFE[3]))
    print(x0, y0, x1, y1)


if __name__ == "__main__":
    main()
