"""The pixels that sprites of the 640 x 480 screen cover in a 640 x 480 window, by the sprite
pass's mapping through the safe area (the rules of fade_expected.py).

text_expected.py X,Y,W,H ...
Prints one line "x0 y0 x1 y1" per rectangle: its first and last pixel columns and rows.
"""
import sys

from fade_expected import SAFE, covered, pixel_edge


def main():
    for arg in sys.argv[1:]:
        x, y, w, h = (float(v) for v in arg.split(","))
        x0, x1 = covered(pixel_edge(x, SAFE[0], SAFE[2]), pixel_edge(x + w, SAFE[0], SAFE[2]))
        y0, y1 = covered(pixel_edge(y, SAFE[1], SAFE[3]), pixel_edge(y + h, SAFE[1], SAFE[3]))
        print(x0, y0, x1, y1)


if __name__ == "__main__":
    main()
