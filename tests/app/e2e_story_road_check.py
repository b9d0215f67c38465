#!/usr/bin/env python3
"""The story road's checks on a made-up sample data folder, stage by stage.

Reads only what the sample tool and the program wrote: the program's standard output (its
state lines), the story dump, the captures and the data folder (its layouts and flat
pictures). Each stage prints "stage NAME: ok" or "stage NAME: failed: why"; the exit code is
the number of failed stages.

usage: e2e_story_road_check.py DATA STDOUT DUMP PRESSES [load_out=TXT load_dump=TXT slots=PNG system=PNG] title=PNG name=PNG club=PNG schedule=PNG club_again=PNG
    area=PNG jobs=PNG hangar=PNG chosen=PNG result=PNG garage=PNG [sound=RAW accepts=U;U;...]
PRESSES: "U:WHAT,..." the updates the test pressed at, by what they do (start, story, new,
typed, confirm, skip, drum, leave, area, hangar, hangar_leave, gate, watch, replay_end,
go_on). RAW: what SDL's disk driver played (32-bit float stereo at 48 kHz); accepts: the
updates of every accept the road pressed or typed.
"""
import os
import re
import sys
import wave

import numpy as np
from PIL import Image

from disk_sound import UPDATE_FRAMES, lead_in

# The road from the boot: state number and name, as tables/states.sexp names them, and the
# press that leads into it with the updates it may take: an exit set at update t enters the
# next state at t + 2, a press is read the update after it lands, and a screen that fades out
# first takes its half-second fade (30 updates at 60).
FADE = 30
ROAD = [
    (0x9E, "vantorel_logo", None), (0x12, "logo", None), (0x2D, "sound_logo", None),
    (0x2, "attract_movie", None), (0x28, "title_return", None), (0x15, "title", ("start", 1, 4)),
    (0x1C, "new_game", ("new", FADE, FADE + 4)), (0x9, "records_check", None), (0x2E, "save_files", None),
    (0x19, "opening_movie", None), (0x16, "name_entry", None), (0x30, "talk_30", ("confirm", FADE, FADE + 4)),
    (0x8, "club_wired", ("skip", 1, FADE + 4)), (0x20, "schedule", ("drum", FADE, FADE + 4)),
    (0x8, "club_wired", ("leave", FADE, FADE + 4)), (0x3, "area_select", ("area", FADE, FADE + 4)),
    (0xE, "hangar", ("hangar", FADE, FADE + 4)), (0x3, "area_select", ("hangar_leave", FADE, FADE + 4)),
    (0x6, "battle", ("gate", FADE, FADE + 4)), (0x1E, "result", None), (0x5, "replay", ("watch", FADE, FADE + 4)),
    (0x1E, "result", ("replay_end", FADE, FADE + 4)), (0x18, "day_advance", ("go_on", FADE, FADE + 4)),
    (0xD, "garage", None),
]
# A new story's money, before the entry fee.
NEW_GAME_MONEY = 20000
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


def sprite_rows(data, screen, table):
    """A SpriteSlot table's rows as (sprite, x, y)."""
    text = open(f"{data}/ui/layouts/{screen}.sexp", encoding="utf-8").read()
    at = text.index(f"(table {table} ")
    body = text[at:text.find("\n(table", at + 1) if "\n(table" in text[at + 1:] else len(text)]
    return [tuple(int(float(v)) for v in row)
            for row in re.findall(r"\(row \(sprite (-?\d+)\) \(x (-?[0-9.]+)\) \(y (-?[0-9.]+)\)", body)]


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
    road = [(state, name) for state, name, _ in ROAD]
    if seen != road:
        return fail(stage, f"the road went {seen}, not {road}")
    for (_, name, after), (_, _, update) in zip(ROAD, lines):
        if after is None:
            continue
        press, least, most = after
        t, entered = presses[press], int(update)
        if not t + least <= entered <= t + most:
            return fail(stage, f"{name} entered at {entered}, not within {least}..{most} of {press} at {t}")
    return ok(stage)


def check_title(data, shot):
    stage = "title"
    picture = Image.open(shot).convert("RGB")
    sprites = [int(v) for v in layout_numbers(data, "title", "title_menu_sprites")]
    places = [int(v) for v in layout_numbers(data, "title", "title_menu_at")]
    # The main menu's three items at their places: item 1 (versus) grey with one pad, item 0
    # under the cursor's pulsing highlighted picture.
    for item in range(3):
        x, y = places[2 * item] + 80, places[2 * item + 1] + 15
        seen = picture.getpixel((x, y))
        plain = flat(data, sprites[2 * item + 1])
        if item == 0:
            lit = flat(data, sprites[0])
            if not all(min(p, q) - 8 <= c <= max(p, q) + 8 for c, p, q in zip(seen, plain, lit)):
                return fail(stage, f"item 0 is {seen}, not between {plain} and its highlight {lit}")
        else:
            want = tuple(c * 0x40 // 255 for c in plain) if item == 1 else plain
            if not near(seen, want):
                return fail(stage, f"item {item} at {x}, {y} is {seen}, not {want}")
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


def check_club(data, shot, item):
    stage = f"club on item {item}"
    picture = Image.open(shot).convert("RGB")
    lit = [int(v) for v in layout_numbers(data, "club_wired", "club_wired_item_lit_sprites")]
    headers = [int(v) for v in layout_numbers(data, "club_wired", "club_wired_headers")]
    # The front item's lit picture at the drum's place, its header where the first sprite row
    # puts it.
    if not near(picture.getpixel((262 + 10, 139 + 10)), flat(data, lit[item])):
        return fail(stage, f"the front item is not item {item}'s lit picture: {picture.getpixel((272, 149))}")
    if not near(picture.getpixel((40 + 10, 40 + 10)), flat(data, headers[item])):
        return fail(stage, f"the header is not item {item}'s: {picture.getpixel((50, 50))}")
    return ok(stage)


def check_schedule(data, shot):
    stage = "schedule"
    picture = Image.open(shot).convert("RGB")
    digits = [int(v) for v in layout_numbers(data, "schedule", "schedule_day_digits")]
    marks = [int(v) for v in layout_numbers(data, "schedule", "schedule_marks")]
    # The sample's day schedule puts tournament d in slot d on day d for d = 0, 1, 2, with
    # rules 0, 22 and 23 (marks 6, 1 and 0); tournament 1 is at night. Day 0 opens the grid
    # and the cursor starts on its column.
    rule_mark = {0: 6, 22: 1, 23: 0}
    rules = {0: 0, 1: 22, 2: 23}
    for column in range(5):
        day = column + 1
        for place, digit in ((206, day // 10), (216, day % 10)):
            x = place + 83 * column
            if not near(picture.getpixel((x + 4, 141)), flat(data, digits[digit + 1])):
                return fail(stage, f"day {day}'s digit {digit} at {x} is {picture.getpixel((x + 4, 141))}")
        for slot in range(3):
            x, y = 158 + 83 * column, 159 + 62 * slot
            variant = (1 if column == 0 else 0) | (2 if (slot == column == 1) else 0)
            if slot == column and column < 3:
                background = {0: 2402, 1: 2397, 2: 2393}[slot] + variant
            else:
                background = 2356 + (1 if column == 0 else 0)
            if not near(picture.getpixel((x + 40, y + 30)), flat(data, background)):
                return fail(stage, f"cell {slot} of day {day} is {picture.getpixel((x + 40, y + 30))}, not {background}")
            if slot == column and column < 3:
                mark = flat(data, marks[rule_mark[rules[column]]])
                # White in the cursor's column, else dimmed to 0x40 of each channel.
                want = mark if column == 0 else tuple(c * 0x40 // 255 for c in mark)
                if not near(picture.getpixel((x + 8, y + 8)), want):
                    return fail(stage, f"the mark of day {day} is {picture.getpixel((x + 8, y + 8))}, not {want}")
    return ok(stage)


def check_area_select(data, shot):
    stage = "area select"
    picture = Image.open(shot).convert("RGB")
    tabs = [int(v) for v in layout_numbers(data, "area_select", "area_tab_sprites")]
    # The four tabs slid in to x 50, 152, 254 and 356 at y 371; the cursor's (slot 0) pulses
    # its lit picture over its own, so its colour lies between the two.
    for slot, x in enumerate((50, 152, 254, 356)):
        seen = picture.getpixel((x + 48, 391))
        plain, lit = flat(data, tabs[slot]), flat(data, tabs[slot + 4])
        if slot == 0:
            if not all(min(p, q) - 8 <= c <= max(p, q) + 8 for c, p, q in zip(seen, plain, lit)):
                return fail(stage, f"the cursor's tab is {seen}, not between {plain} and {lit}")
        elif not near(seen, plain):
            return fail(stage, f"tab {slot} at {x} is {seen}, not {plain}")
    return ok(stage)


def check_job_menu(data, shot):
    stage = "job menu"
    picture = Image.open(shot).convert("RGB")
    places = [int(v) for v in layout_numbers(data, "job", "job_item_positions")]
    sprites = [int(v) for v in layout_numbers(data, "job", "job_item_sprites")]
    # Slot 0's tournament takes rentals (rule 0), whose body class garage 0's machine (the
    # player's for now) does not have: item 0 (enter with the garage's machine) is greyed to
    # 0x40 of each channel, under the cursor's pulsing lit picture; the others are drawn as
    # they are.
    for item in range(6):
        x, y = places[2 * item] + 80, places[2 * item + 1] + 12
        seen = picture.getpixel((x, y))
        plain = flat(data, sprites[2 * item])
        if item == 0:
            grey = tuple(c * 0x40 // 255 for c in plain)
            lit = flat(data, sprites[1])
            if not all(min(p, q) - 8 <= c <= max(p, q) + 8 for c, p, q in zip(seen, grey, lit)):
                return fail(stage, f"item 0 is {seen}, not between its grey {grey} and lit {lit} pictures")
        elif not near(seen, plain):
            return fail(stage, f"item {item} at {x}, {y} is {seen}, not {plain}")
    return ok(stage)


def table_rows(data, file, form):
    """Each form's (key value...) pairs of a tables/ file, as lists of integers by key."""
    text = open(f"{data}/tables/{file}", encoding="utf-8").read()
    rows = []
    for body in re.findall(rf"^\({form} (.*?)\)$", text, re.M | re.S):
        rows.append({k: [int(v) for v in vs.split()] for k, vs in re.findall(r"\((\w+) (-?[0-9][-0-9 ]*)\)", body)})
    return rows


def entry_fee(data, tournament):
    rule = table_rows(data, "tournaments.sexp", "tournament")[tournament]["rule"][0]
    return table_rows(data, "tournament_rules.sexp", "rule")[rule]["entry_fee"][0]


def tinted(colour, tint):
    return tuple(c * t // 255 for c, t in zip(colour, tint))


def check_hangar(data, shot, chosen_shot):
    stage = "hangar"
    # Garage 1's card stands at x 149, y 121 once its slide is over, in 0xF0F0F0, or 0xFF9400
    # for the player's machine, and its number picture at (x + 238, 134) in 0xF0F0F0. Garage
    # 0's card, ten places on, is brought round to x 149 + 2690 - 2959 = -120, its right part
    # on the screen; the exit card, nine on, lies at -389, off it. The hangar's repair drops
    # garage 0 as the player's machine (without a chip it is not complete) until the panel
    # makes garage 1's machine the player's.
    card, number = flat(data, 1531), flat(data, 1539)
    plain, player = (0xF0, 0xF0, 0xF0), (0xFF, 0x94, 0x00)
    for name, path, one in (("before", shot, plain), ("after", chosen_shot, player)):
        picture = Image.open(path).convert("RGB")
        for what, at, colour in (("garage 1's card", (149 + 100, 121 + 100), tinted(card, one)),
                                 ("garage 1's number", (149 + 238 + 12, 134 + 12), tinted(number, plain)),
                                 ("garage 0's card", (-120 + 180, 121 + 100), tinted(card, plain))):
            seen = picture.getpixel(at)
            if not near(seen, colour):
                return fail(stage, f"{name} the choice, {what} at {at} is {seen}, not {colour}")
        # The stand's machine for the cursor's garage stands under its card, lit: colours that
        # no flat picture has, where the screen's own pictures would give a handful.
        flats = [flat(data, int(p.split(".")[0])) for p in os.listdir(f"{data}/ui/images/flat")]
        lit = [c for c in box_colours(picture, 149, 300, 230, 180) if not any(near(c, f) for f in flats)]
        if len(lit) < 100:
            return fail(stage, f"{name} the choice, no machine on the stand under garage 1's card "
                               f"({len(lit)} colours of no flat picture)")
    return ok(stage)


def check_fight_lines(data, out):
    stage = "fight lines"
    # The day-0 tournament of slot 0, entered with garage 1's machine at the first gate; the
    # machine was wrecked, so no prize and (the sample's parts have no price) no repairs, the
    # money as the fee left it; then the night's line-up is day 1's schedule row.
    days = table_rows(data, "day_schedule.sexp", "day")
    tournament = days[0]["tournament"][0]
    entry = f"area select: tournament {tournament} area 0 gate 0 entry"
    money = NEW_GAME_MONEY - entry_fee(data, tournament)
    result = f"result: destroyed prize 0 repairs 0 settlement 0 money {money}"
    night = "night: day 1, line-up " + " ".join(str(t) for t in days[1]["tournament"][:3])
    lines = out.splitlines()
    for line, count in ((entry, 1), (result, 2), (night, 1)):
        if lines.count(line) != count:
            return fail(stage, f"{line!r} is printed {lines.count(line)} times, not {count}")
    return ok(stage)


def check_result(data, shot):
    stage = "result"
    picture = Image.open(shot).convert("RGB")
    # A wrecked machine's grade is 0: its picture at (357, 249); the menu on "watch again"
    # (item 0 lit over its plain picture), item 1 plain.
    grade = int(layout_numbers(data, "result", "battle_result_sprites")[0])
    width, height = Image.open(f"{data}/ui/images/flat/{grade}.png").size
    colour = flat(data, grade)
    inside = only(box_colours(picture, 358, 250, width - 2, height - 2), colour)
    beside = [picture.getpixel((x, 249 + height // 2)) for x in (354, 357 + width + 3)]
    if not inside or any(near(c, colour) for c in beside):
        return fail(stage, f"the grade picture {grade} does not cover {width} x {height} at 357, 249")
    menu = [sprite_rows(data, "result", name) for name in ("result_menu_sprites", "result_menu_sprites_2")]
    for item, rows in ((0, menu[1]), (1, menu[0])):
        texture, x, y = rows[item]
        seen = picture.getpixel((x + 40, y + 10))
        if not near(seen, flat(data, texture)):
            return fail(stage, f"menu item {item} at {x}, {y} is {seen}, not picture {texture}")
    return ok(stage)


def day_box_digits(data, picture):
    """The digits of the number font 0 that the day box at the top left shows."""
    fonts = open(f"{data}/ui/layouts/font.sexp", encoding="utf-8").read()
    digits = [flat(data, int(v)) for v in re.findall(r"\(row \(sprite (-?\d+)\)", fonts)[:10]]
    colours = box_colours(picture, 80, 40, 60, 35)
    return {d for d, colour in enumerate(digits) if any(near(c, colour) for c in colours)}


def check_garage_menu(data, shot):
    stage = "garage menu"
    # After the night the day box shows day 2 (day 1 counted from 1): digits 0 and 2.
    shown = day_box_digits(data, Image.open(shot).convert("RGB"))
    if shown != {0, 2}:
        return fail(stage, f"the day box shows the digits {sorted(shown)}, not 0 and 2")
    return ok(stage)


def check_save(data, dump):
    stage = "save"
    text = open(dump, encoding="utf-8").read()
    # Q and T are the sample font's glyphs 27 and 30.
    name = " ".join(str(c) for c in DEFAULT_NAME + [27, 30])
    if f"(pilot (name {name}))" not in text:
        found = re.search(r"\(pilot \(name[^)]*\)\)", text)
        return fail(stage, f"the pilot's name is {found.group(0) if found else 'missing'}")
    # The night moved the story to day 1; the fee is paid; the lost fight won nothing.
    money = NEW_GAME_MONEY - entry_fee(data, 0)
    if not re.search(rf"\(story \(day 1\) \(money {money}\)", text):
        found = re.search(r"\(story \(day \d+\) \(money -?\d+\)", text)
        return fail(stage, f"the story is {found.group(0) if found else 'missing'}, not day 1 with {money}")
    if "(garages (selected 1)" not in text:
        found = re.search(r"\(garages \(selected -?\d+\)", text)
        return fail(stage, f"the garages are {found.group(0) if found else 'missing'}, not garage 1 selected")
    won = re.search(r"\(tournament-won ([0-9 ]+)\)", text)
    if not won or won.group(1).split()[0] != "0":
        return fail(stage, f"tournament 0's won flag is {won and won.group(1).split()[0]}, not 0")
    return ok(stage)


# The second run's road: the title's cursor starts on load once a slot exists, so the same
# presses that began a story open the load screen; the slot loads at once and the front end
# goes on through the save files' check to the system menu.
LOAD_ROAD = [
    (0x9E, "vantorel_logo"), (0x12, "logo"), (0x2D, "sound_logo"), (0x2, "attract_movie"),
    (0x28, "title_return"), (0x15, "title"), (0x11, "save_load"), (0x2E, "save_files"), (0x27, "system"),
]


def check_load(data, out_file, dump, loaded_dump, shot):
    stage = "load"
    out = open(out_file, encoding="utf-8", errors="replace").read()
    seen = [(int(s, 16), name) for s, name in re.findall(r"^state 0x([0-9a-f]+) (\S+) \(update \d+\)$", out, re.M)]
    if seen != LOAD_ROAD:
        return fail(stage, f"the second run went {seen}, not {LOAD_ROAD}")
    # The slot list shows the pilot's name (white glyphs on the name's row at 224, 286) and
    # the day badge at 224, 380 ends in the digit 2 (day 1 shown as day 2).
    picture = Image.open(shot).convert("RGB")
    if (255, 255, 255) not in box_colours(picture, 224, 286, 200, 18):
        return fail(stage, "the slot list shows no pilot name")
    fonts = open(f"{data}/ui/layouts/font.sexp", encoding="utf-8").read()
    two = flat(data, int(re.findall(r"\(row \(sprite (-?\d+)\)", fonts)[2]))  # font 0's digit 2
    if not any(near(c, two) for c in box_colours(picture, 224, 380, 80, 16)):
        return fail(stage, "the slot's day badge shows no 2")
    # The game is the slot's: its dump holds the first run's pilot, money and day.
    first, second = (open(f, encoding="utf-8").read() for f in (dump, loaded_dump))
    for pattern in (r"\(pilot \(name[^)]*\)\)", r"\(story \(day \d+\) \(money \d+\)"):
        a, b = re.search(pattern, first), re.search(pattern, second)
        if not a or not b or a.group(0) != b.group(0):
            return fail(stage, f"the loaded game's {pattern} differs: {a and a.group(0)} against {b and b.group(0)}")
    return ok(stage)


# The system menu's items as (selected, plain) pictures, item 0 to 4; entered from the save
# files' check its cursor starts on item 1.
SYSTEM_ITEMS = [(2637, 2636), (2633, 2632), (2640, 2639), (2635, 2634), (2631, 2630)]
SYSTEM_CURSOR_FROM_SAVE_FILES = 1


def check_system_menu(data, shot):
    stage = "system menu"
    picture = Image.open(shot).convert("RGB")
    places = [int(v) for v in layout_numbers(data, "system", "system_item_positions")]
    for item, (selected, plain) in enumerate(SYSTEM_ITEMS):
        x, y = places[2 * item], places[2 * item + 1]
        width, height = Image.open(f"{data}/ui/images/flat/{plain}.png").size
        seen = picture.getpixel((x + width // 2, y + height // 2))
        normal, lit = flat(data, plain), flat(data, selected)
        if item != SYSTEM_CURSOR_FROM_SAVE_FILES:
            if not near(seen, normal):
                return fail(stage, f"item {item} at {x}, {y} is {seen}, not its picture {plain} {normal}")
            continue
        # The selected picture pulses over the plain one: each channel lies between the two.
        between = all(min(a, b) - 8 <= c <= max(a, b) + 8 for a, b, c in zip(normal, lit, seen))
        if near(seen, normal) or not between:
            return fail(stage, f"the cursor's item {item} at {x}, {y} is {seen}, not {selected} {lit} over {normal}")
    return ok(stage)


def wave_pitch(path):
    """The strongest frequency of a mono 16-bit WAV file, by its spectrum."""
    with wave.open(path) as w:
        rate = w.getframerate()
        samples = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64)
    spectrum = np.abs(np.fft.rfft(samples * np.hanning(len(samples))))
    return float(np.argmax(spectrum)) * rate / len(samples)


def bank_cue_file(data, bank, cue):
    text = open(f"{data}/audio/se/{bank}.sexp", encoding="utf-8").read()
    found = re.search(rf'\(cue \(index {cue}\) \(voices \d+\) \(file "([^"]+)"', text)
    return f"{data}/{found.group(1)}" if found else None


def tone_levels(frames, pitch):
    """The tone's level in each update's share of the recording (a Hann-windowed DFT bin)."""
    count = frames.shape[0] // UPDATE_FRAMES
    shares = frames[: count * UPDATE_FRAMES, 0].reshape(count, UPDATE_FRAMES).astype(np.float64)
    t = np.arange(UPDATE_FRAMES) / 48000.0
    probe = np.hanning(UPDATE_FRAMES) * np.exp(-2j * np.pi * pitch * t)
    return np.abs(shares @ probe) * 4.0 / UPDATE_FRAMES


def state_entries(out):
    return [(int(s, 16), int(u)) for s, u in re.findall(r"^state 0x([0-9a-f]+) \S+ \(update (\d+)\)$", out, re.M)]


def check_sound(data, out, raw, accepts):
    stage = "sound"
    frames = np.fromfile(raw, dtype="<f4")
    if frames.size % 2:
        return fail(stage, f"{frames.size} samples, not whole stereo frames")
    frames = frames.reshape(-1, 2)
    entries = state_entries(out)
    enter = lambda state, after=0: next(u for s, u in entries if s == state and u >= after)
    # Silence through the logos and the attract movie (its files are absent, so it is over at
    # once), up to the title return, which starts the title's music two updates on.
    title_return, new_game = enter(0x28), enter(0x1C)
    frames = frames[lead_in(frames, (title_return + 2) * UPDATE_FRAMES) :]
    quiet = np.abs(frames[: (title_return + 1) * UPDATE_FRAMES]).max()
    if quiet != 0:
        first = int(np.flatnonzero(np.abs(frames[:, 0]) > 0)[0]) // UPDATE_FRAMES
        return fail(stage, f"sound at update {first}, before the title return at {title_return}")
    track = re.search(r'\(track \(index \d+\) \(name "title"\) \(file "([^"]+)"',
                      open(f"{data}/audio/music.sexp", encoding="utf-8").read())
    music = tone_levels(frames, wave_pitch(f"{data}/{track.group(1)}"))
    # The title's music is heard from the title return on until the title leaves for the new
    # game, which stops it; the opening movie is silent.
    heard = music[title_return + 2 : new_game - 1]
    if heard.size == 0 or heard.min() < 0.1:
        low = title_return + 2 + int(np.argmin(heard)) if heard.size else title_return
        return fail(stage, f"the title's music is not heard through updates {title_return + 2} to {new_game - 2}"
                           f" (level {music[low]:.3f} at update {low})")
    opening, name_entry = enter(0x19), enter(0x16)
    if np.abs(frames[(opening + 1) * UPDATE_FRAMES : name_entry * UPDATE_FRAMES]).max() != 0:
        return fail(stage, f"the opening movie's updates {opening} to {name_entry} are not silent")
    # The accept tone (menu cue 5) starts in the update after each accept, and nowhere else. The
    # fight mixes a share for each of its frames, two an update, so after it the sound is the
    # fight's length ahead of the updates.
    battle = enter(0x6)
    fight = enter(0x1E, battle) - battle
    levels = tone_levels(frames, wave_pitch(bank_cue_file(data, "sys", 5)))
    onsets = [k for k in range(1, len(levels)) if levels[k] > 0.15 and levels[k - 1] < 0.05]
    expected = [p + 1 + (fight if p > battle else 0) for p in sorted(set(accepts))]
    unmatched = list(onsets)
    for update in expected:
        near_by = [k for k in unmatched if abs(k - update) <= 1]
        if not near_by:
            return fail(stage, f"no accept tone starts within one update of {update} (tones start at {onsets})")
        unmatched.remove(near_by[0])
    if unmatched:
        return fail(stage, f"accept tones start at {unmatched} without an accept")
    return ok(stage)


def main():
    data, out_file, dump, press_text = sys.argv[1:5]
    shots = dict(item.split("=") for item in sys.argv[5:])
    presses = {}
    for item in press_text.split(","):
        update, what = item.split(":")
        presses[what] = int(update)
    out = open(out_file, encoding="utf-8", errors="replace").read()
    failed = check_transcript(out, presses)
    failed += check_title(data, shots["title"])
    failed += check_name_entry(data, shots["name"])
    failed += check_club(data, shots["club"], 0)
    failed += check_schedule(data, shots["schedule"])
    failed += check_club(data, shots["club_again"], 3)
    failed += check_area_select(data, shots["area"])
    failed += check_job_menu(data, shots["jobs"])
    failed += check_hangar(data, shots["hangar"], shots["chosen"])
    failed += check_fight_lines(data, out)
    failed += check_result(data, shots["result"])
    failed += check_garage_menu(data, shots["garage"])
    failed += check_save(data, dump)
    if "sound" in shots:
        failed += check_sound(data, out, shots["sound"], [int(u) for u in shots["accepts"].split(";")])
    if "slots" in shots:
        failed += check_load(data, shots["load_out"], dump, shots["load_dump"], shots["slots"])
        failed += check_system_menu(data, shots["system"])
    return failed


if __name__ == "__main__":
    sys.exit(main())
