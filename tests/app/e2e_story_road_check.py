#!/usr/bin/env python3
"""The story road's checks on a made-up sample data folder, stage by stage.

Reads only what the sample tool and the program wrote: the program's standard output (its
state lines), the story dump, the captures and the data folder (its layouts and flat
pictures). Each stage prints "stage NAME: ok" or "stage NAME: failed: why"; the exit code is
the number of failed stages.

usage: e2e_story_road_check.py DATA STDOUT DUMP NAME_SHOT CLUB_SHOT PRESSES
PRESSES: "U:WHAT,..." the updates the test pressed at, by what they do (start, story, new,
typed, confirm, skip).
"""
import re
import sys

from PIL import Image

# The road from the boot: state number and name, as tables/states.sexp names them.
ROAD = [
    (0x9E, "vantorel_logo"), (0x12, "logo"), (0x2D, "sound_logo"), (0x2, "attract_movie"),
    (0x28, "title_return"), (0x15, "title"), (0x1C, "new_game"), (0x9, "records_check"),
    (0x2E, "save_files"), (0x19, "opening_movie"), (0x16, "name_entry"), (0x30, "talk_30"),
    (0x8, "club_wired"),
]
# An exit set at update t enters the next state at t + 2; a press is read the update after
# it lands; a screen that fades out first takes its half-second fade (30 updates at 60).
FADE = 30
ENTRY_AFTER_PRESS = {
    "title": ("start", 1, 4),
    "new_game": ("new", FADE, FADE + 4),
    "talk_30": ("confirm", FADE, FADE + 4),
    "club_wired": ("skip", 1, FADE + 4),
}
# The default pilot name, as a new story's reset puts it, before the typed letters.
DEFAULT_NAME = [169, 200, 4, 177, 175, 157]


def fail(stage, why):
    print(f"stage {stage}: failed: {why}")
    return 1


def ok(stage):
    print(f"stage {stage}: ok")
    return 0


def flat(data, texture):
    return Image.open(f"{data}/ui/images/flat/{texture}.png").convert("RGB").getpixel((0, 0))


def layout_numbers(data, screen, table):
    """The numbers of a layout table's third row (generic rows) or its values."""
    text = open(f"{data}/ui/layouts/{screen}.sexp", encoding="utf-8").read()
    at = text.index(f"(table {table} ")
    body = text[at:text.index("\n(table", at + 1) if "\n(table" in text[at + 1:] else len(text)]
    rows = re.findall(r"\(row \(values ([-0-9. ]+)\)\)", body)
    if rows:
        return [float(v) for v in rows[2].split()]
    return [float(v) for v in re.search(r"\(values ([-0-9. ]+)\)", body).group(1).split()]


def box_colours(picture, x, y, w, h):
    return set(picture.crop((x, y, x + w, y + h)).getdata())


def near(a, b):
    """Colours equal but for the cook's block compression of flat pictures."""
    return all(abs(p - q) <= 8 for p, q in zip(a, b))


def only(colours, colour):
    return all(near(c, colour) for c in colours)


def check_transcript(out, presses):
    stage = "transcript"
    lines = re.findall(r"^state 0x([0-9a-f]+) (\S+) \(update (\d+)\)$", out, re.M)
    seen = [(int(s, 16), name) for s, name, _ in lines]
    if seen != ROAD:
        return fail(stage, f"the road went {seen}, not {ROAD}")
    entered = {name: int(u) for _, name, u in lines}
    for name, (press, least, most) in ENTRY_AFTER_PRESS.items():
        t = presses[press]
        if not t + least <= entered[name] <= t + most:
            return fail(stage, f"{name} entered at {entered[name]}, not within {least}..{most} of {press} at {t}")
    return ok(stage)


def check_name_entry(data, shot):
    stage = "name entry"
    picture = Image.open(shot).convert("RGB")
    steps = layout_numbers(data, "name_entry", "name_entry_layout")
    column, row = steps[32], steps[33]
    panel = flat(data, 2098)
    if not near(picture.getpixel((64 + 395, 173 + 145)), panel):
        return fail(stage, f"the grid's panel is not where the screen puts it: {picture.getpixel((459, 318))}")
    # Page 0 holds 36 letters in reading order; the other cells of the page are empty.
    for n in range(90):
        x, y = int(72 + (n % 15) * column), int(180 + (n // 15) * row)
        colours = box_colours(picture, x + 1, y + 1, 16, 16)
        has_letter = not only(colours, panel)
        if n >= 2 and has_letter != (n < 36):
            return fail(stage, f"cell {n} at {x}, {y} {'shows' if has_letter else 'lacks'} a letter")
    # The typed letters follow the default name's six codes, white over the name plate.
    plate = flat(data, 2094)
    for i in range(len(DEFAULT_NAME), len(DEFAULT_NAME) + 3):
        colours = box_colours(picture, 95 + 18 * i, 131, 18, 18)
        has_letter = (255, 255, 255) in colours
        if has_letter != (i < len(DEFAULT_NAME) + 2):
            return fail(stage, f"letter {i} {'shown' if has_letter else 'missing'}: {sorted(colours)[:4]}")
    # The plate has popped in whole: its colour from its top to its bottom rows (115..155).
    x = 95 + 18 * (len(DEFAULT_NAME) + 2) + 9
    if not near(picture.getpixel((x, 117)), plate) or not near(picture.getpixel((x, 153)), plate):
        return fail(stage, "the name plate is not drawn whole")
    return ok(stage)


def check_club(data, shot):
    stage = "club"
    picture = Image.open(shot).convert("RGB")
    drum = [int(v) for v in layout_numbers(data, "club_wired", "club_wired_item_lit_sprites")]
    headers = [int(v) for v in layout_numbers(data, "club_wired", "club_wired_headers")]
    # The first visit puts the drum on item 0: its lit picture at the drum's place, its header
    # where the first sprite row puts it.
    if not near(picture.getpixel((262 + 10, 139 + 10)), flat(data, drum[0])):
        return fail(stage, f"the front item is not item 0's lit picture: {picture.getpixel((272, 149))}")
    if not near(picture.getpixel((40 + 10, 40 + 10)), flat(data, headers[0])):
        return fail(stage, f"the header is not item 0's: {picture.getpixel((50, 50))}")
    return ok(stage)


def check_save(dump):
    stage = "save"
    text = open(dump, encoding="utf-8").read()
    # Q and T are the sample font's glyphs 27 and 30.
    name = " ".join(str(c) for c in DEFAULT_NAME + [27, 30])
    if f"(pilot (name {name}))" not in text:
        found = re.search(r"\(pilot \(name[^)]*\)\)", text)
        return fail(stage, f"the pilot's name is {found.group(0) if found else 'missing'}")
    return ok(stage)


def main():
    data, out_file, dump, name_shot, club_shot, press_text = sys.argv[1:7]
    presses = {}
    for item in press_text.split(","):
        update, what = item.split(":")
        presses[what] = int(update)
    out = open(out_file, encoding="utf-8", errors="replace").read()
    failed = check_transcript(out, presses)
    failed += check_name_entry(data, name_shot)
    failed += check_club(data, club_shot)
    failed += check_save(dump)
    return failed


if __name__ == "__main__":
    sys.exit(main())
