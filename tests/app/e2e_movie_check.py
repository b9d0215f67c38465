"""Finds a movie's picture in a capture of the game's window and the frame of ffmpeg's decode
of the movie it shows best, over the part of the picture inside its white border that the
screen shows. Prints "picture at X Y, frame K psnr P".

Usage: e2e_movie_check.py FFMPEG FFPROBE CAPTURE MOVIE BORDER [FIRST LAST]: frames FIRST to
LAST only (all by default)."""
import math
import subprocess
import sys


def raw_rgb(ffmpeg, path, extra=()):
    return subprocess.run([ffmpeg, "-loglevel", "error", "-i", path, *extra, "-f", "rawvideo",
                           "-pix_fmt", "rgb24", "-"], check=True, capture_output=True).stdout


def size_of(ffprobe, path):
    text = subprocess.run([ffprobe, "-v", "error", "-select_streams", "v:0", "-show_entries",
                           "stream=width,height", "-of", "csv=p=0", path],
                          check=True, capture_output=True, text=True).stdout
    w, h = text.strip().split(",")[:2]
    return int(w), int(h)


def main():
    ffmpeg, ffprobe, capture, movie, border = sys.argv[1:6]
    border = int(border)
    first, last = (int(sys.argv[6]), int(sys.argv[7])) if len(sys.argv) > 7 else (0, 1 << 30)
    cw, ch = size_of(ffprobe, capture)
    mw, mh = size_of(ffprobe, movie)
    shot = raw_rgb(ffmpeg, capture)
    # The screen's 480 lines fill the window's height; a screen pixel is s window pixels.
    s = ch // 480
    # The border is the only white on the black screen. Its right and bottom edges show
    # where the picture sits; its top and left may be cut by the screen's safe area.
    xs, ys = [], []
    for y in range(ch):
        row = y * cw * 3
        for x in range(cw):
            p = row + 3 * x
            if shot[p] > 200 and shot[p + 1] > 200 and shot[p + 2] > 200:
                xs.append(x)
                ys.append(y)
    if not xs:
        print("no picture")
        return 1
    ox = max(xs) + 1 - mw * s
    oy = max(ys) + 1 - mh * s
    # Movie pixels inside the border, whole on the screen, a pixel clear of each edge.
    i0 = max(border + 1, -(-(min(xs) - ox) // s) + 1)
    j0 = max(border + 1, -(-(min(ys) - oy) // s) + 1)
    i1 = mw - border - 1
    j1 = mh - border - 1
    w, h = i1 - i0, j1 - j0
    seen = raw_rgb(ffmpeg, capture, ["-vf", "format=rgb24,crop=%d:%d:%d:%d,scale=%d:%d:flags=area" % (
        w * s, h * s, ox + i0 * s, oy + j0 * s, w, h)])
    frames = raw_rgb(ffmpeg, movie, ["-vf", "format=rgb24,crop=%d:%d:%d:%d" % (w, h, i0, j0)])
    size = w * h * 3
    best = (-1.0, -1)
    for k in range(max(first, 0), min(last + 1, len(frames) // size)):
        ref = frames[k * size:(k + 1) * size]
        error = sum((a - b) * (a - b) for a, b in zip(seen, ref)) / size
        psnr = 99.0 if error == 0 else 10 * math.log10(255 * 255 / error)
        if psnr > best[0]:
            best = (psnr, k)
    print("picture at %d %d, frame %d psnr %.2f" % (ox, oy, best[1], best[0]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
