#!/usr/bin/env python3
"""Checks check_includes.py on small trees: an undeclared include, a back-edge, a game
file reaching past the framework's public headers and a room including a room above it
fail, declared ones (directly or through another library) and public ones pass."""

import os
import subprocess
import sys
import tempfile

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_includes.py")


def run(files, graph):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        lines = []
        for name, (folder, deps) in graph.items():
            d = os.path.join(root, folder)
            lines += [f"target {name}", f"dir {d}", "root ", f"srcdir {d}", "deps " + "|".join(deps),
                      "sources "]
        graph_file = os.path.join(root, "graph.txt")
        with open(graph_file, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        done = subprocess.run([sys.executable, CHECKER, graph_file, root], capture_output=True, text=True)
        return done.returncode, done.stdout


def main():
    files = {
        "src/sexp/a.h": "#pragma once\n",
        "src/packs/b.h": '#include "sexp/a.h"\n',
        "src/ui/c.cpp": '#include "packs/b.h"\n#include "sexp/a.h"\n',
    }
    cases = [
        ("declared directly and through packs",
         {"qt_sexp": ("src/sexp", []), "qt_packs": ("src/packs", ["qt_sexp"]), "qt_ui": ("src/ui", ["qt_packs"])},
         0, ""),
        ("include of a library not declared",
         {"qt_sexp": ("src/sexp", []), "qt_packs": ("src/packs", []), "qt_ui": ("src/ui", ["qt_packs"])},
         1, "src/packs/b.h (qt_packs) includes src/sexp/a.h of qt_sexp"),
        ("a declared edge up the layers",
         {"qt_sexp": ("src/sexp", ["qt_ui"]), "qt_packs": ("src/packs", ["qt_sexp"]),
          "qt_ui": ("src/ui", ["qt_packs"])},
         1, "qt_sexp declares qt_ui, which is not below it"),
        ("the table readers reaching the renderer through the menus",
         {"qt_sexp": ("src/sexp", []), "qt_packs": ("src/packs", ["qt_sexp"]),
          "qt_render": ("src/render", ["qt_sexp"]), "qt_ui": ("src/ui", ["qt_packs", "qt_render"]),
          "qt_tables": ("src/tables", ["qt_ui"])},
         1, "qt_tables reaches qt_render through the libraries it declares"),
        ("a screen group made a library of its own",
         {"qt_sexp": ("src/sexp", []), "qt_frontend": ("src/frontend", ["qt_sexp"]),
          "qt_frontend_hub": ("src/frontend/hub", ["qt_sexp"])},
         1, "qt_frontend_hub is a library of its own inside src/frontend, whose folders are all qt_frontend's"),
    ]
    cases = [(what, files, graph, code, text) for what, graph, code, text in cases]
    # The framework's public face: the game (src/, tools/, the benchmarks of game libraries)
    # includes only brindle/api/; the framework itself, its benchmarks and the tests may
    # reach past it.
    framework = {
        "brindle/core/brindle_context.h": "#pragma once\n",
        "brindle/input/binds_store.h": "#pragma once\n",
        "brindle/api/binds_profile.h": "#pragma once\n",
        "brindle/api/brindle.h": '#include "brindle/api/binds_profile.h"\n',
        "brindle/brindle.cpp": '#include "brindle/api/brindle.h"\n#include "brindle/core/brindle_context.h"\n',
        "src/pc/d.cpp": '#include "brindle/api/brindle.h"\n',
        "tests/pc/d_test.cpp": '#include "brindle/api/brindle.h"\n#include "brindle/core/brindle_context.h"\n',
        "bench/framework/b.cpp": '#include "brindle/input/binds_store.h"\n',
        "bench/game/b.cpp": '#include "brindle/api/brindle.h"\n',
        "tools/sample/t.cpp": '#include "brindle/api/binds_profile.h"\n',
    }
    framework_graph = {"qt_brindle": ("brindle", []), "qt_pc": ("src/pc", ["qt_brindle"]),
                       "qt_pc_tests": ("tests/pc", ["qt_pc"]),
                       "bench_framework": ("bench/framework", ["qt_brindle"]),
                       "bench_game": ("bench/game", ["qt_pc", "qt_brindle"]),
                       "sample_tool": ("tools/sample", ["qt_brindle"])}

    def with_file_in(base, path, text):
        tree = dict(base)
        tree[path] = text
        return tree

    def with_file(path, text):
        tree = dict(framework)
        tree[path] = text
        return tree

    cases += [
        ("the game on the framework's public headers, its internals on its own", framework, framework_graph, 0,
         ""),
        ("the game reaching into the framework's state",
         with_file("src/pc/d.cpp", '#include "brindle/api/brindle.h"\n#include "brindle/core/brindle_context.h"\n'),
         framework_graph, 1,
         "src/pc/d.cpp (qt_pc) includes brindle/core/brindle_context.h, which qt_brindle keeps to itself"),
        ("the game including a framework header outside its public folder",
         with_file("src/pc/e.cpp", '#include "brindle/input/binds_store.h"\n'), framework_graph, 1,
         "src/pc/e.cpp (qt_pc) includes brindle/input/binds_store.h, which qt_brindle keeps to itself "
         "(the game includes only the headers in brindle/api/)"),
        ("a tool including a framework header outside its public folder",
         with_file("tools/sample/t.cpp", '#include "brindle/input/binds_store.h"\n'), framework_graph, 1,
         "tools/sample/t.cpp (sample_tool) includes brindle/input/binds_store.h, which qt_brindle keeps"),
        ("a benchmark of a game library including a framework header outside its public folder",
         with_file("bench/game/b.cpp", '#include "brindle/core/brindle_context.h"\n'), framework_graph, 1,
         "bench/game/b.cpp (bench_game) includes brindle/core/brindle_context.h, which qt_brindle keeps"),
        ("a public header including one of the framework's others",
         with_file("brindle/api/binds_profile.h", '#include "brindle/input/binds_store.h"\n'), framework_graph,
         1, "brindle/api/binds_profile.h (qt_brindle) includes brindle/input/binds_store.h, which is not in "
         "brindle/api/"),
    ]
    framework_rooms = dict(framework)
    framework_rooms.update({"brindle/api/brindle.h": "#pragma once\n", "brindle/api/records.h": "#pragma once\n",
                            "brindle/core/brindle_context.h": '#include "brindle/api/records.h"\n',
                            "brindle/layouts/l.h": "#pragma once\n", "brindle/sprites/s.h": "#pragma once\n"})
    rooms = dict(files)
    rooms["src/battle/scene/s.h"] = "#pragma once\n"
    rooms["src/battle/run/r.h"] = '#include "battle/scene/s.h"\n'
    rooms["src/battle/scene/t.cpp"] = '#include "battle/run/r.h"\n'
    rooms_graph = {"qt_battle": ("src/battle", [])}
    cases += [
        ("a room including a room above it", rooms, rooms_graph, 1,
         "src/battle/scene/t.cpp includes src/battle/run/r.h of the room run/, which is above scene/"),
        ("a framework room including its flat interface", with_file_in(
            framework_rooms, "brindle/video/v.cpp", '#include "brindle/api/brindle.h"\n'), framework_graph, 1,
         "brindle/video/v.cpp includes brindle/api/brindle.h of the top, which is above video/"),
        ("a framework room including a room above it", with_file_in(
            framework_rooms, "brindle/video/v.cpp", '#include "brindle/layouts/l.h"\n'), framework_graph, 1,
         "brindle/video/v.cpp includes brindle/layouts/l.h of the room layouts/, which is above video/"),
        ("the framework's rooms on the context and the records below them", with_file_in(
            framework_rooms, "brindle/video/v.cpp", '#include "brindle/core/brindle_context.h"\n'
            '#include "brindle/api/records.h"\n#include "brindle/sprites/s.h"\n'), framework_graph, 0, ""),
        ("a folder no list of rooms names", with_file_in(rooms, "src/battle/extra/x.h", "#pragma once\n"),
         rooms_graph, 1, "src/battle/extra/ has no place in check_includes.py's rooms of src/battle"),
        ("a folder of a library kept by concern that no list names",
         with_file_in(files, "src/ui/gadgets/g.h", "#pragma once\n"), {"qt_ui": ("src/ui", [])}, 1,
         "src/ui/gadgets/ has no place in check_includes.py's rooms of src/ui"),
        ("the menus' folders including each other and their top", with_file_in(
            with_file_in(files, "src/ui/text/t.h", '#include "ui/sprites/s.h"\n'), "src/ui/sprites/s.h",
            '#include "ui/u.h"\n#include "ui/text/t.h"\n') | {"src/ui/u.h": "#pragma once\n"},
         {"qt_ui": ("src/ui", [])}, 0, ""),
    ]
    failed = 0
    for what, tree, graph, code, text in cases:
        rc, out = run(tree, graph)
        if rc != code or text not in out:
            print(f"check_includes_test: {what}: exit {rc}, output:\n{out}")
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
