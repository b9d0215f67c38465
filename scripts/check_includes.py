#!/usr/bin/env python3
"""Include check: every quoted include of a checked target's files must name a header
of that target or of a library it declares in CMake (directly or through the libraries
those declare), the declared libraries must point down the layers below, the game
includes only the public folder of a library that has one (the framework's brindle/api/),
and within a library kept in rooms a file includes only the rooms below its own.

Usage: check_includes.py <include graph file written by CMake> <source root>
Prints each fault and exits 1 when there is any."""

import os
import re
import sys

# The libraries from the lowest layer up: a library may declare only libraries of a
# lower layer. The base library sits at the bottom, the simulation and the s-expression
# reader just above it.
LAYERS = [
    ["qt_base"],
    ["qt_world", "qt_sexp", "qt_mpeg"],
    ["qt_brindle", "qt_packs", "qt_render", "qt_audio", "qt_story", "qt_report", "qt_setup"],
    ["qt_model", "qt_extract"],
    ["qt_test_disc"],
    ["qt_pc", "qt_first_run"],
    ["qt_ui", "qt_cook"],
    ["qt_tables", "qt_music"],
    ["qt_ui_stand", "qt_save", "qt_world_loaders"],
    ["qt_frontend", "qt_talk_tool"],
    ["qt_battle_record"],
    ["qt_battle"],
    ["qt_app"],
]

# Declared edges that break the layering and are known. Each goes once its cause does.
KNOWN_BACK_EDGES = set()

# Libraries a target must not reach through what it declares: the table readers and the
# simulation's loaders (and so the benchmarks and tools on them) stay off the renderer
# and the menus, the seat input off the menus and the tables (the PC CONFIG screen is the
# front end's), the extraction off the pack store, the cook and the window, the first run
# off the cook (it calls it through the pack store's interface) and the window, the
# simulation's tests off the battle, and the fight off the front end (they meet through the
# fight's request and its result).
MUST_NOT_REACH = {
    "qt_tables": ("qt_render", "qt_ui"),
    "qt_world_loaders": ("qt_render", "qt_ui"),
    "qt_battle_record": ("qt_render", "qt_ui", "qt_audio"),
    "qt_world_tests": ("qt_battle",),
    "qt_battle": ("qt_frontend",),
    "qt_pc": ("qt_ui", "qt_tables"),
    "qt_extract": ("qt_packs", "qt_cook", "qt_render", "qt_ui"),
    "qt_first_run": ("qt_cook", "qt_render", "qt_ui"),
}

# Folders whose sub-folders are rooms of one library, never libraries of their own: the
# front end's screen groups (title/, hub/, fight/, pc_config/, ...) are all qt_frontend.
ONE_LIBRARY_FOLDERS = {
    "qt_frontend": "src/frontend",
}

# Libraries whose public face is one folder: a game file includes only the headers in it,
# and those include no other header of the library. The framework's state and internals
# stay behind its flat interface (brindle/api/brindle.h) and the records it trades in.
PUBLIC_FOLDERS = {
    "qt_brindle": "brindle/api",
}

# A library's rooms (its sub-folders) from the top down: a room's files include headers
# of the rooms below it only. The fight's record/ is a library of its own, below them all.
ROOMS = {
    "src/battle": ["viewer", "run", "effects", "hud", "camera", "sound", "scene", "record"],
    "src/cook": ["driver", "readers", "codec"],
    # The framework from its flat interface (the files at its top, with brindle.h) down to
    # the records its context holds and the small helpers every room shares; its other
    # public headers in api/ are records too.
    "brindle": [".", "mods", "online", "pages", "debug_ui", "layouts", "video", "players", "input", "audio",
                "sprites", "settings", "net", "core", "api"],
}

# Files that stand in a room other than their folder's: the flat interface's header sits
# with the public records but is the top's.
ROOM_OF_FILE = {
    "brindle/api/brindle.h": ".",
}

# Libraries kept in folders by concern that reach each other through the files their whole
# library shares at its top (the menus' Ui object, the seats' devices and settings): every
# folder is named here, in no order. A sub-folder that is a library of its own is named too.
CONCERN_FOLDERS = {
    "src/ui": ["anchors", "layouts", "pointer", "sprites", "stand", "text", "timelines", "widgets"],
    "src/pc": ["input", "pads", "seats", "settings", "window"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SCANNED = (".h", ".hpp", ".cpp", ".cc", ".inc")


def read_graph(path):
    targets = {}
    order = []
    current = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition(" ")
            if key == "target":
                current = {"dir": "", "root": "", "srcdir": "", "deps": [], "sources": []}
                targets[value] = current
                order.append(value)
            elif current is not None and key in ("dir", "root", "srcdir"):
                current[key] = value
            elif current is not None and key in ("deps", "sources"):
                current[key] = [v for v in value.split("|") if v]
    return targets, order


def closure(targets, name):
    seen = set()
    stack = [name]
    while stack:
        t = stack.pop()
        for d in targets.get(t, {}).get("deps", []):
            if d in targets and d not in seen:
                seen.add(d)
                stack.append(d)
    return seen


def owners(targets, order, source_root):
    """Maps every scanned file in a target's folder to the target that owns it."""
    by_source = {}
    for t in order:
        for s in targets[t]["sources"]:
            p = os.path.normpath(s if os.path.isabs(s) else os.path.join(targets[t]["srcdir"], s))
            by_source.setdefault(p, t)
    dirs = sorted(((os.path.normpath(targets[t]["dir"]), i, t) for i, t in enumerate(order)),
                  key=lambda x: (-len(x[0]), x[1]))
    owner = {}
    for d, _, _ in dirs:
        for base, _, files in os.walk(d):
            for name in files:
                if not name.endswith(SCANNED):
                    continue
                p = os.path.join(base, name)
                if p in owner:
                    continue
                if p in by_source:
                    owner[p] = by_source[p]
                    continue
                stem = os.path.splitext(p)[0] + ".cpp"
                if stem in by_source:
                    owner[p] = by_source[stem]
                    continue
                # A header beside several programs (bench/bench_repeat.h) is theirs in
                # common: it belongs to the folder, not to the first program listed.
                for td, _, t in dirs:
                    if p.startswith(td + os.sep):
                        if sum(1 for x, _, _ in dirs if x == td) == 1:
                            owner[p] = t
                        break
    return owner


def is_game_file(targets, source_root, path, t):
    """The game's own files: those under src/ and tools/, and the benchmarks that declare a
    game library (one over the framework). The framework's own files, tests and benchmarks,
    and the game's tests, may reach past its public face."""
    top = os.path.relpath(path, source_root).split(os.sep)[0]
    if top in ("src", "tools"):
        return True
    if top != "bench":
        return False
    reach = closure(targets, t)
    return any(lib in closure(targets, d) for lib in PUBLIC_FOLDERS for d in reach)


def privacy_fault(targets, source_root, path, t, cand, o):
    """The fault of an include of cand (of library o) from path (of target t) that reaches
    past o's public face, or None."""
    what = f"{os.path.relpath(path, source_root)} ({t}) includes {os.path.relpath(cand, source_root)}"
    public = PUBLIC_FOLDERS.get(o)
    inside = public is not None and cand.startswith(os.path.join(source_root, public) + os.sep)
    if o == t:
        if public is not None and path.startswith(os.path.join(source_root, public) + os.sep) and not inside:
            return f"{what}, which is not in {public}/: a public header includes only public ones"
        return None
    if o is None or not is_game_file(targets, source_root, path, t):
        return None
    if public is not None and not inside:
        return f"{what}, which {o} keeps to itself (the game includes only the headers in {public}/)"
    return None


def room_of(rel):
    """The library folder and room of a file under one of ROOMS's folders, else None. A
    file at a folder's top is in the room "." where the folder lists one."""
    for folder, rooms in ROOMS.items():
        if rel.startswith(folder + "/"):
            rest = rel[len(folder) + 1:]
            room = ROOM_OF_FILE.get(rel, rest.split("/")[0] if "/" in rest or "." not in rooms else ".")
            return folder, room, rooms
    return None


def room_name(room):
    return "the top" if room == "." else f"the room {room}/"


def main():
    graph, source_root = sys.argv[1], os.path.normpath(sys.argv[2])
    targets, order = read_graph(graph)
    owner = owners(targets, order, source_root)
    faults = []

    rank = {lib: i for i, layer in enumerate(LAYERS) for lib in layer}
    for t in order:
        if t not in rank:
            continue
        for d in targets[t]["deps"]:
            if d in rank and rank[d] >= rank[t] and (t, d) not in KNOWN_BACK_EDGES:
                faults.append(f"{t} declares {d}, which is not below it")
    for t in order:
        if t not in targets:
            continue
        reach = closure(targets, t)
        for far in MUST_NOT_REACH.get(t, ()):
            if far in reach:
                faults.append(f"{t} reaches {far} through the libraries it declares")
    for t in order:
        rel = os.path.relpath(targets[t]["dir"], source_root).split(os.sep)[0]
        if rel in ("src", "brindle") and t not in rank:
            faults.append(f"{t} has no place in the layers of check_includes.py")

    for lib, folder in ONE_LIBRARY_FOLDERS.items():
        base = os.path.join(source_root, folder)
        for t in order:
            d = os.path.normpath(targets[t]["dir"])
            if t != lib and (d == base or d.startswith(base + os.sep)):
                faults.append(f"{t} is a library of its own inside {folder}, whose folders are all {lib}'s")

    # A new folder of a library kept in rooms or folders is declared, so that its place
    # is chosen rather than found.
    for folder, rooms in list(ROOMS.items()) + list(CONCERN_FOLDERS.items()):
        base = os.path.join(source_root, folder)
        if not os.path.isdir(base):
            continue
        for name in sorted(os.listdir(base)):
            sub = os.path.join(base, name)
            if not os.path.isdir(sub) or name in rooms:
                continue
            if any(f.endswith(SCANNED) for _, _, fs in os.walk(sub) for f in fs):
                faults.append(f"{folder}/{name}/ has no place in check_includes.py's rooms of {folder}")

    roots = [os.path.join(source_root, "src"), source_root]
    for path in sorted(owner):
        t = owner[path]
        allowed = closure(targets, t) | {t}
        extra = [targets[t]["root"]] if targets[t]["root"] else []
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for inc in INCLUDE.findall(text):
            for base in [os.path.dirname(path)] + roots + extra:
                cand = os.path.normpath(os.path.join(base, inc))
                if os.path.isfile(cand):
                    break
            else:
                continue
            o = owner.get(cand)
            fault = privacy_fault(targets, source_root, path, t, cand, o)
            if fault is not None:
                faults.append(fault)
            rel = os.path.relpath(cand, source_root)
            here, there = room_of(os.path.relpath(path, source_root)), room_of(rel)
            if here and there and here[0] == there[0] and here[1] != there[1]:
                rooms = here[2]
                if here[1] not in rooms or there[1] not in rooms:
                    faults.append(f"{os.path.relpath(path, source_root)} includes {rel}: room "
                                  f"{there[1] if here[1] in rooms else here[1]} has no place in ROOMS")
                elif rooms.index(there[1]) < rooms.index(here[1]):
                    faults.append(f"{os.path.relpath(path, source_root)} includes {rel} of "
                                  f"{room_name(there[1])}, which is above {here[1]}/")
            if o is not None and o not in allowed:
                faults.append(f"{os.path.relpath(path, source_root)} ({t}) includes "
                              f"{os.path.relpath(cand, source_root)} of {o}, which {t} does not declare")
    for fault in faults:
        print("includes: " + fault)
    if not faults:
        print(f"includes: {len(owner)} files of {len(order)} targets hold to their declared libraries")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
