#!/usr/bin/env python3
"""An independent reader of the story save text. Usage: save_grammar.py DIR
DIR holds N.sexp (a save text) and N.fields (the snapshot's fields, one record a line:
a name and integers) for each sample. Checks the layout of the text (comment lines, form
order, counts, balanced parentheses, every key once) and that each value it shows is
what the writer's rules make of the fields. Prints "ok N" or the first fault; exit 1 on
a fault."""

import os
import sys
from datetime import datetime, timezone

KINDS = ["body", "leg", "arm", "back", "chip", "option"]
PADS = ["a", "b", "x", "y", "left-trigger", "right-trigger", "white", "black"]
ACTIONS = ["arm-a", "arm-b", "back-a", "back-b", "left-step", "right-step", "jump", "camouflage"]
ROLES = ["alternate", "primary", "fixed"]
COMMENTS = [
    ";; Gravel Storm save (docs/saves): the fields of the original's save, by name.",
    ";; progress (src/story/story)",
    ";; (pool id primary alternate0..7): 0 not beaten, 1 beaten, -1 nobody there",
    ";; PC CONFIG's CHEATS (src/story/cheat_rules): tune-divisor 0 is free; a save without this form is retail",
    ";; garages and what the player owns (src/world/game_state)",
    ";; inventory slots in use, by index; the garages' numbers point here",
    ";; the pilot, records, music player, options and button config",
    ";; today's RumbleContexts (the tournament is story's lineup): queues and rosters",
]


class Fault(Exception):
    pass


def check(cond, what):
    if not cond:
        raise Fault(what)


def s8(v):
    v &= 0xFF
    return v - 256 if v > 127 else v


def tokens(text):
    i, n, line = 0, len(text), 1
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif c in " \t\r":
            i += 1
        elif c == ";":
            while i < n and text[i] != "\n":
                i += 1
        elif c in "()":
            yield c
            i += 1
        elif c == '"':
            i += 1
            out = bytearray()
            while True:
                check(i < n, "open string")
                c = text[i]
                if c == "\\":
                    out += {"n": b"\n", "r": b"\r", "t": b"\t", '"': b'"', "\\": b"\\"}[text[i + 1]]
                    i += 2
                elif c == '"':
                    i += 1
                    break
                else:
                    out += c.encode("latin-1")
                    i += 1
            yield ("str", bytes(out))
        else:
            j = i
            while j < n and text[j] not in ' \t\r\n()";':
                j += 1
            yield text[i:j]
            i = j


def forms(text):
    stack, top = [], []
    for t in tokens(text):
        if t == "(":
            stack.append([])
        elif t == ")":
            check(stack, "unbalanced )")
            done = stack.pop()
            (stack[-1] if stack else top).append(done)
        else:
            check(stack, "atom at top level")
            stack[-1].append(t)
    check(not stack, "unbalanced (")
    return top


def num(atom):
    check(isinstance(atom, str), "number expected: %r" % (atom,))
    check(atom == "0" or (atom.lstrip("-")[:1] in "123456789" and atom.lstrip("-").isdigit()),
          "not a plain decimal: " + atom)
    return int(atom)


def keyed(form, key):
    """The one child list headed by key; every key once."""
    found = [c for c in form[1:] if isinstance(c, list) and c and c[0] == key]
    check(len(found) == 1, "%s: %d times in %s" % (key, len(found), form[0]))
    return found[0]


def value(form, key):
    k = keyed(form, key)
    check(len(k) == 2, key + " holds one value")
    return k[1]


def truth(form, key):
    v = value(form, key)
    check(v in ("true", "false"), key + " is a truth word")
    return 1 if v == "true" else 0


def word(v, words):
    return words.index(v) if v in words else num(v)


def name_of(codes, most):
    out = []
    for c in codes[:most]:
        if c == -1:
            break
        out.append(c)
    return out


def read_fields(path):
    f = {}
    with open(path) as h:
        for line in h:
            parts = line.split()
            f.setdefault(parts[0], []).append([int(x, 0) for x in parts[1:]])
    return f


def expect(got, want, what):
    check(got == want, "%s: text %r, fields %r" % (what, got, want))


def ticket_text(t):
    opp, kind, pool, col, tour = t
    where = ("pool", pool) + ((col,) if col >= 0 else ()) if tour < 0 else ("tournament", tour)
    return (opp, kind, where)


def parse_ticket(form):
    check(form[0] == "ticket" and len(form) == 4, "ticket form")
    kind = word(form[2], ROLES)
    where = tuple([form[3][0]] + [num(x) for x in form[3][1:]])
    return (num(form[1]), kind, where)


def roster_text(r):
    return tuple(r["nums"]) + (r["name"], ticket_text(r["ticket"]))


def check_sample(text, f):
    lines = text.split("\n")
    check(text.endswith(")\n"), "ends with the last form and a line feed")
    check("\r" not in text.replace("\\r", ""), "only line feeds")
    comments = [l for l in lines if l.startswith(";;")]
    expect(comments, COMMENTS, "comment lines")
    top = forms(text)
    heads = [x[0] for x in top]
    items = [h for h in heads if h == "item"]
    order = ["save", "story", "pools", "pc-rules", "garages"] + ["garage"] * 10 + items + \
        ["pilot", "records", "music", "options", "buttons"] + ["rumble"] * 4
    expect(heads, order, "form order")
    byhead = {}
    for x in top:
        byhead.setdefault(x[0], []).append(x)

    save = byhead["save"][0]
    expect(num(value(save, "version")), 1, "version")
    stamp = value(save, "written")
    check(isinstance(stamp, tuple), "written is a string")
    t = f["written"][0][0]
    try:
        want = datetime.fromtimestamp(t, timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
    except (OverflowError, ValueError, OSError):
        want = "1970-01-01T00:00:00Z"
    expect(stamp[1].decode(), want, "written")

    story = byhead["story"][0]
    for key, field in [("day", "day"), ("money", "money"), ("cycles", "cycles"), ("days-played", "days_played"),
                       ("area-selected", "area_selected"), ("map-spin-money", "map_spin_money")]:
        expect(num(value(story, key)), f["story." + field][0][0], key)
    expect(truth(story, "beaten"), 1 if f["story.beaten"][0][0] else 0, "beaten")
    expect([num(x) for x in keyed(story, "lineup")[1:]], f["story.lineup"][0], "lineup")
    words = f["story.events"][0]
    expect([num(x) for x in keyed(story, "events-done")[1:]],
           [r for r in range(160) if (words[r // 32] >> (r % 32)) & 1], "events-done")
    songs = f["story.songs"][0]
    got = [(num(p[0]), {"bought": 1, "heard": 2}.get(p[1], None) or num(p[1])) for p in keyed(story, "songs")[1:]]
    expect(got, [(i, s) for i, s in enumerate(songs) if s], "songs")
    won = [num(x) for x in keyed(story, "tournament-won")[1:]]
    expect(len(won), 56, "56 tournament flags")
    expect(won, [s8(v) for v in f["story.won"][0]], "tournament-won")

    pools = byhead["pools"][0]
    expect(len(pools) - 1, 272, "272 pools")
    for i, p in enumerate(pools[1:]):
        check(p[0] == "pool" and len(p) == 11, "pool form")
        expect([num(x) for x in p[1:]], [i] + f["pool"][i], "pool %d" % i)

    rules = byhead["pc-rules"][0]
    cheated, infinite, tune, shop, won_x = f["rules"][0]
    expect((truth(rules, "cheated"), truth(rules, "infinite-money")), (int(cheated != 0), int(infinite != 0)),
           "cheat flags")
    expect((num(value(rules, "tune-divisor")), num(value(rules, "shop-divisor")), num(value(rules, "money-won"))),
           (tune, s8(shop), won_x), "divisors")

    garages = byhead["garages"][0]
    selected, unlocked = f["garages"][0]
    expect(num(value(garages, "selected")), selected, "selected")
    expect([num(x) for x in keyed(garages, "unlocked")[1:]], [b for b in range(32) if (unlocked >> b) & 1],
           "unlocked")
    for key, field in [("colors-owned", "colors"), ("stickers-owned", "stickers")]:
        got = [(num(x), 1) if isinstance(x, str) else (num(x[0]), num(x[1])) for x in keyed(garages, key)[1:]]
        want = [(i, c) for i, c in enumerate(f[field][0]) if c]
        expect(got, want, key)
        for x in keyed(garages, key)[1:]:
            check(isinstance(x, str) or num(x[1]) >= 2, key + ": a count of 1 is a bare number")

    for g, form in enumerate(byhead["garage"]):
        b = f["build"][g]
        expect(num(form[1]), g, "garage number")
        expect([num(x) for x in keyed(form, "name")[1:]], name_of(b[17:26], 9), "garage name")
        expect((num(value(form, "body")), num(value(form, "leg"))), (b[0], b[1]), "body, leg")
        expect([num(x) for x in keyed(form, "arm")[1:]], b[2:4], "arm")
        expect([num(x) for x in keyed(form, "back")[1:]], b[4:6], "back")
        expect(num(value(form, "chip")), b[6], "chip")
        expect([num(x) for x in keyed(form, "option")[1:]], b[7:17], "option")
        expect((num(value(form, "color")), num(value(form, "sticker"))), (b[26], b[27]), "color, sticker")

    # A slot holding a part is written; so is any slot with a name, a garage or a tune.
    in_use = [i for i, o in enumerate(f["owned"]) if o[3] != -1 or not (o[4] == -1 and o[0] == -1 and o[1] == 0)]
    expect([num(x[1]) for x in byhead.get("item", [])], in_use, "items in use")
    for form in byhead.get("item", []):
        o = f["owned"][num(form[1])]
        expect(word(value(form, "kind"), KINDS), o[2], "kind")
        expect((num(value(form, "part")), num(value(form, "tune")), num(value(form, "garage"))), (o[3], o[1], o[0]),
               "item")
        names = [c for c in form[1:] if isinstance(c, list) and c[0] == "name"]
        if o[4] == -1:
            expect(names, [], "no name field")
        else:
            expect([num(x) for x in keyed(form, "name")[1:]], name_of(o[4:13], 9), "item name")

    pilot = byhead["pilot"][0]
    expect([num(x) for x in keyed(pilot, "name")[1:]], name_of(f["pilot"][0], 10), "pilot name")
    records = byhead["records"][0]
    keys = ["total-earned", "best-payout", "battles", "wins", "kills", "drones-shot-down", "play-time",
            "longest-battle", "shortest-battle", "saves", "enemy-weapons-destroyed", "weapons-destroyed",
            "play-clock"]
    expect([num(value(records, k)) for k in keys], f["records"][0], "records")
    music = byhead["music"][0]
    m = f["music"][0]
    expect((num(value(music, "selected")), truth(music, "random")), (m[0], int(m[1] != 0)), "music")
    expect([num(x) for x in keyed(music, "sonic-amp-stock")[1:]], m[2:12], "stock")
    lists = [c for c in music[1:] if isinstance(c, list) and c[0] == "playlist"]
    expect(len(lists), 8, "eight playlists")
    for k, p in enumerate(lists):
        slots, names = f["playlist"][k][:12], f["playlist"][k][12:]
        used = max([i + 1 for i, s in enumerate(slots) if s != -1] or [0])
        expect(num(p[1]), k, "playlist number")
        expect([num(x) for x in keyed(p, "songs")[1:]], slots[:used], "songs of %d" % k)
        expect([num(x) for x in keyed(p, "name")[1:]], name_of(names, 9), "playlist name")
    options = byhead["options"][0]
    o = f["options"][0]
    got = [num(value(options, "music-volume")), num(value(options, "se-volume"))] + \
        [num(x) for x in keyed(options, "screen-shift")[1:]] + \
        [num(value(options, k)) for k in ("vibration", "flag-31", "camera-view")]
    expect(got, o, "options")
    buttons = byhead["buttons"][0]
    b = f["buttons"][0]
    got = [word(value(buttons, "control"), ["standard", "preferred"]),
           word(value(buttons, "view-change"), ["normal", "reverse"]), num(value(buttons, "beginner"))] + \
        [word(value(buttons, a), PADS) for a in ACTIONS]
    expect(got, b, "buttons")

    for k, form in enumerate(byhead["rumble"]):
        r = f["rumble"][k]
        expect(num(form[1]), k, "rumble number")
        expect((num(value(form, "regular-quota")), num(value(form, "entrants")), truth(form, "fixed-queued")),
               (r[0], r[1], int(r[2] != 0)), "rumble head")
        expect([num(x) for x in keyed(form, "pool-queued")[1:]], [int(v != 0) for v in r[3:11]], "pool-queued")
        queues = [c for c in form[1:] if isinstance(c, list) and c[0] == "queue"]
        want = []
        for i in range(3):
            d, c, out, ready = f["queue"][k * 3 + i]
            c = max(0, min(c, 72))
            if (d, c, out, ready) != (0, 0, 0, 0):
                want.append((i, d, c, out, ready))
        got = [(num(q[1]), num(value(q, "drawable")), num(value(q, "count")), num(value(q, "out")),
                num(value(q, "ready"))) for q in queues]
        expect(got, want, "queues of %d" % k)
        for q in queues:
            i = num(q[1])
            tickets = [parse_ticket(t) for t in q[1:] if isinstance(t, list) and t[0] == "ticket"]
            check(len(tickets) == num(value(q, "count")), "as many tickets as the count")
            flat = f["tickets"][k * 3 + i]
            wanted = [ticket_text(flat[x:x + 5]) for x in range(0, 5 * len(tickets), 5)]
            expect(tickets, wanted, "tickets of queue %d.%d" % (k, i))
        rosters = [c for c in form[1:] if isinstance(c, list) and c[0] == "roster"]
        want = []
        for j in range(6):
            e = f["roster"][k * 6 + j]
            name = bytes(f["name"][k * 6 + j]).split(b"\0")[0][:39]
            text_of = (tuple(e[:-5]), name, ticket_text(e[-5:]))
            empty = (tuple([-2] + [0] * (len(e) - 6)), b"", ticket_text([0, 0, 0, -1, -1]))
            if text_of != empty:
                want.append((j, text_of))
        got = []
        for ro in rosters:
            j = num(ro[1])
            build, pilot, start = keyed(ro, "build"), keyed(ro, "pilot"), keyed(ro, "start")
            nums = [num(value(ro, "player")), num(value(ro, "level")), num(value(ro, "ai-profile")),
                    num(value(ro, "value")), num(value(ro, "queue")), num(value(build, "f_00"))]
            for key in ("body", "leg"):
                nums += [num(x) for x in keyed(build, key)[1:]]
            for w in keyed(build, "weapons")[1:]:
                nums += [num(x) for x in w]
            nums += [num(x) for x in keyed(build, "chip")[1:]]
            nums += [num(value(build, "color")), num(value(build, "sticker"))]
            nums += [num(x) for x in keyed(build, "option")[1:]]
            nums += [num(value(pilot, k)) for k in ("identity", "gantrek-identity", "team", "f_06")]
            nums += [num(x) for x in keyed(pilot, "destruction-value")[1:]]
            nums += [num(value(pilot, "reaction")), num(value(pilot, "f_1a"))]
            check(len(start) == 5 and start[1] in ("true", "false"), "start form")
            nums += [num(x) for x in start[2:]] + [1 if start[1] == "true" else 0]
            name = value(ro, "name")
            check(isinstance(name, tuple), "the name is a string")
            tk = [t for t in ro[1:] if isinstance(t, list) and t[0] == "ticket"]
            check(len(tk) == 1, "one ticket in a roster")
            got.append((j, (tuple(nums), name[1], parse_ticket(tk[0]))))
        expect(got, want, "rosters of %d" % k)


def main():
    folder = sys.argv[1]
    samples = sorted(int(n[:-5]) for n in os.listdir(folder) if n.endswith(".sexp"))
    for n in samples:
        with open(os.path.join(folder, "%d.sexp" % n), "rb") as h:
            text = h.read().decode("latin-1")
        try:
            check_sample(text, read_fields(os.path.join(folder, "%d.fields" % n)))
        except (Fault, KeyError, IndexError, ValueError) as e:
            print("sample %d: %s" % (n, e))
            return 1
    print("ok %d" % len(samples))
    return 0


if __name__ == "__main__":
    sys.exit(main())
