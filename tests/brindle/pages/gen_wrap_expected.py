#!/usr/bin/python3
"""Prints the table of page_text_test.cpp: the wrapped lines of a few texts in DejaVu
Sans at 20 pixels, with each line's width, from Pillow's own measurement."""
from PIL import ImageFont

# Basic layout: hinted advances, as the framework's text library measures them.
FONT = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20,
                          layout_engine=ImageFont.Layout.BASIC)


def wrap(text, width):
    if not text:
        return []
    if width <= 0:
        return [text]
    lines = []
    for paragraph in text.split("\n"):
        if not paragraph:
            lines.append("")
            continue
        line = ""
        for word in paragraph.split():
            joined = line + " " + word if line else word
            if not line or FONT.getlength(joined) <= width:
                line = joined
            else:
                lines.append(line)
                line = word
        if line:
            lines.append(line)
    return lines


CASES = [
    ("The quick brown fox jumps over the lazy dog near the quiet river bank", 180),
    ("Audio, video, controls, binds, and profiles.", 240),
    ("first paragraph here\n\nsecond one", 400),
    ("a incomprehensibilities b", 60),
    ("Return to the game.", 0),
    ("Wide WWWW words MMMM and iiii thin ones lllll", 130),
]
for text, width in CASES:
    lines = wrap(text, width)
    print("    {%s, %d, {%s}, {%s}}," % (
        '"' + text.replace("\n", "\\n") + '"', width,
        ", ".join('"%s"' % l for l in lines),
        ", ".join("%d" % round(FONT.getlength(l)) for l in lines)))
