#!/usr/bin/env python3
"""Independent models for the mods tests.

toml FILE:    FILE lists info.toml paths, one a line; prints for each a JSON object of
              what Python's TOML reader makes of its name, version and deps keys.
order FILE:   FILE holds one JSON list of mods a line ({"id", "enabled", "deps"}); prints
              for each a JSON object {"order": ids, "lines": messages} made by the load
              order rules: first of an id wins, one pass of dependency checks, then a
              breadth-first Kahn order, then the cycle lines.
pathlib FILE: FILE lists file names, one a line; prints "stem<TAB>suffix" for each.
"""

import json
import pathlib
import sys
import tomllib
from collections import deque


def toml_mode(path):
    for line in pathlib.Path(path).read_text().splitlines():
        with open(line, "rb") as f:
            data = tomllib.load(f)
        print(json.dumps({k: data.get(k) for k in ("name", "version", "deps")}))


def order_of(mods):
    lines = []
    index = {}
    live = []
    enabled = []
    for i, mod in enumerate(mods):
        enabled.append(mod["enabled"])
        if mod["id"] in index:
            lines.append("dup %s" % mod["id"])
            live.append(False)
            enabled[i] = False
        else:
            index[mod["id"]] = i
            live.append(True)
    active = [False] * len(mods)
    pending = [0] * len(mods)
    dependents = [[] for _ in mods]
    for i, mod in enumerate(mods):
        if not (live[i] and enabled[i]):
            continue
        dropped = False
        for dep in mod["deps"]:
            if dep not in index:
                lines.append("missing %s %s" % (mod["id"], dep))
                dropped = True
            elif not enabled[index[dep]]:
                lines.append("disabled %s %s" % (mod["id"], dep))
                dropped = True
            if dropped:
                enabled[i] = False
                break
        if dropped:
            continue
        active[i] = True
        for dep in mod["deps"]:
            dependents[index[dep]].append(i)
            pending[i] += 1
    queue = deque(i for i in range(len(mods)) if active[i] and pending[i] == 0)
    emitted = [False] * len(mods)
    order = []
    while queue:
        i = queue.popleft()
        emitted[i] = True
        order.append(mods[i]["id"])
        for d in dependents[i]:
            pending[d] -= 1
            if pending[d] == 0:
                queue.append(d)
    for i in range(len(mods)):
        if active[i] and not emitted[i]:
            lines.append("cycle %s" % mods[i]["id"])
    return {"order": order, "lines": lines}


def order_mode(path):
    for line in pathlib.Path(path).read_text().splitlines():
        print(json.dumps(order_of(json.loads(line))))


def pathlib_mode(path):
    for name in pathlib.Path(path).read_text().splitlines():
        p = pathlib.PurePosixPath(name)
        print("%s\t%s" % (p.stem, p.suffix))


if __name__ == "__main__":
    {"toml": toml_mode, "order": order_mode, "pathlib": pathlib_mode}[sys.argv[1]](sys.argv[2])
