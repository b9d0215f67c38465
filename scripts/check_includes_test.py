#!/usr/bin/env python3
"""Checks check_includes.py on small trees: an undeclared include and a back-edge fail,
declared ones (directly or through another library) pass."""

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
    framework = dict(files)
    framework["brindle/brindle_context.h"] = "#pragma once\n"
    framework["brindle/brindle.h"] = "#pragma once\n"
    framework["src/pc/d.cpp"] = '#include "brindle/brindle.h"\n#include "brindle/brindle_context.h"\n'
    framework["tests/pc/d_test.cpp"] = '#include "brindle/brindle_context.h"\n'
    framework_graph = {"qt_brindle": ("brindle", []), "qt_pc": ("src/pc", ["qt_brindle"]),
                       "qt_pc_tests": ("tests/pc", ["qt_pc"])}
    cases += [
        ("the game reaching into the framework's state", framework_graph, 1,
         "src/pc/d.cpp (qt_pc) includes brindle/brindle_context.h, which qt_brindle keeps to itself"),
    ]
    failed = 0
    for what, graph, code, text in cases:
        rc, out = run(framework if graph is framework_graph else files, graph)
        if rc != code or text not in out:
            print(f"check_includes_test: {what}: exit {rc}, output:\n{out}")
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
