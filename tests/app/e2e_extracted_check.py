"""Judges an extracted data folder with readers that are not the program's own.

Usage: e2e_extracted_check.py DATA_FOLDER [GLTF_VALIDATE_JS NODE_MODULES]

- every .sexp file parses with the small s-expression reader below (balanced lists,
  closed strings, the writer's four escapes);
- every .png opens and verifies with Pillow, is RGBA, and has the size the manifest
  gives it (pictures, texture sets and the font atlas);
- every glyph marked cp932 in text/font.sexp round-trips: its text encodes through
  Python's cp932 codec to its sjis pair and decodes back;
- every .wav is 16-bit signed PCM by soxi and reaches no full-scale sample by sox;
- every .gltf passes the reference glTF validator, when one is given.
Prints one line per kind checked ("png 82") and exits 1 with the faults listed.
"""

import os
import subprocess
import sys

from PIL import Image


class SexpError(Exception):
    pass


def sexp_parse(text):
    """The top-level forms of text: lists are Python lists, atoms and strings str."""
    forms, stack, i, n = [], [], 0, len(text)
    while i < n:
        c = text[i]
        if c in " \t\r\n":
            i += 1
        elif c in ";#":
            while i < n and text[i] != "\n":
                i += 1
        elif c == "(":
            stack.append([])
            i += 1
        elif c == ")":
            if not stack:
                raise SexpError("unbalanced ) at %d" % i)
            done = stack.pop()
            (stack[-1] if stack else forms).append(done)
            i += 1
        elif c == '"':
            i += 1
            out = []
            while True:
                if i >= n:
                    raise SexpError("unclosed string")
                c = text[i]
                if c == "\\":
                    if i + 1 >= n:
                        raise SexpError("escape at the end")
                    out.append({"n": "\n", "r": "\r", "t": "\t"}.get(text[i + 1], text[i + 1]))
                    i += 2
                elif c == '"':
                    i += 1
                    break
                else:
                    out.append(c)
                    i += 1
            (stack[-1] if stack else forms).append(("string", "".join(out)))
        else:
            start = i
            while i < n and text[i] not in ' \t\r\n()";':
                i += 1
            (stack[-1] if stack else forms).append(text[start:i])
    if stack:
        raise SexpError("%d lists left open" % len(stack))
    return forms


def field(form, key):
    """The first child list of form whose head is key, or None."""
    for child in form[1:]:
        if isinstance(child, list) and child and child[0] == key:
            return child
    return None


def text_of(value):
    return value[1] if isinstance(value, tuple) else value


def manifest_sizes(data, manifest):
    """The size the manifest gives each picture, by its path in the data folder."""
    sizes = {}
    for form in manifest:
        if not isinstance(form, list) or not form:
            continue
        if form[0] == "picture":
            path, size = field(form, "file"), field(form, "size")
            if path and size:
                sizes[text_of(path[1])] = (int(size[1]), int(size[2]))
        elif form[0] == "texture-set":
            folder = field(form, "dir")
            for child in form[1:]:
                if isinstance(child, list) and child and child[0] == "texture" and folder:
                    path, size = field(child, "file"), field(child, "size")
                    if path and size:
                        sizes[text_of(folder[1]) + "/" + text_of(path[1])] = (int(size[1]), int(size[2]))
        elif form[0] == "font":
            atlas, glyph_map = field(form, "file"), field(form, "map")
            if atlas and glyph_map:
                with open(os.path.join(data, text_of(glyph_map[1])), encoding="utf-8") as handle:
                    for entry in sexp_parse(handle.read()):
                        size = field(entry, "size") if entry and entry[0] == "atlas" else None
                        if size:
                            sizes[text_of(atlas[1])] = (int(size[1]), int(size[2]))
    return sizes


def check_glyphs(path, faults):
    with open(path, encoding="utf-8") as handle:
        forms = sexp_parse(handle.read())
    count = 0
    for form in forms:
        if not form or form[0] != "glyph" or field(form, "cp932") is None:
            continue
        text = text_of(form[2])
        pair = int(field(form, "sjis")[1], 16).to_bytes(2, "big")
        try:
            if text.encode("cp932") != pair or pair.decode("cp932") != text:
                faults.append("%s: glyph %s %r is not cp932 %s" % (path, form[1], text, pair.hex()))
        except UnicodeError as error:
            faults.append("%s: glyph %s: %s" % (path, form[1], error))
        count += 1
    return count


def check_wav(path, faults):
    info = subprocess.run(["soxi", "-t", "-b", "-e", path], capture_output=True, text=True)
    kind = info.stdout.split()
    if info.returncode != 0 or kind[:2] != ["wav", "16"] or "Signed" not in info.stdout:
        faults.append("%s: soxi says %r" % (path, info.stdout + info.stderr))
        return
    stats = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True)
    for line in stats.stderr.splitlines():
        words = line.split()
        if words[:3] == ["Pk", "lev", "dB"] and float(words[3]) >= 0.0:
            faults.append("%s: a full-scale sample (%s)" % (path, line.strip()))


def main():
    data = sys.argv[1]
    faults = []
    counts = {"sexp": 0, "png": 0, "glyph": 0, "wav": 0, "gltf": 0}
    texts = {}
    files = []
    for folder, _, names in os.walk(data):
        for name in sorted(names):
            files.append(os.path.relpath(os.path.join(folder, name), data))
    for rel in sorted(files):
        if rel.endswith(".sexp"):
            with open(os.path.join(data, rel), encoding="utf-8") as handle:
                try:
                    texts[rel] = sexp_parse(handle.read())
                except (SexpError, UnicodeError) as error:
                    faults.append("%s: %s" % (rel, error))
            counts["sexp"] += 1
    sizes = manifest_sizes(data, texts.get("manifest.sexp", []))
    gltf = []
    for rel in sorted(files):
        path = os.path.join(data, rel)
        if rel.endswith(".png"):
            counts["png"] += 1
            try:
                with Image.open(path) as picture:
                    picture.verify()
                with Image.open(path) as picture:
                    if picture.mode != "RGBA":
                        faults.append("%s: mode %s" % (rel, picture.mode))
                    if rel in sizes and picture.size != sizes[rel]:
                        faults.append("%s: size %s, the manifest says %s" % (rel, picture.size, sizes[rel]))
            except Exception as error:  # Pillow's faults come in many types
                faults.append("%s: %s" % (rel, error))
        elif rel.endswith(".wav"):
            counts["wav"] += 1
            check_wav(path, faults)
        elif rel.endswith(".gltf"):
            counts["gltf"] += 1
            gltf.append(path)
    missing = sorted(set(sizes) - set(files))
    for rel in missing:
        faults.append("%s: in the manifest, not in the folder" % rel)
    if os.path.exists(os.path.join(data, "text", "font.sexp")):
        counts["glyph"] = check_glyphs(os.path.join(data, "text", "font.sexp"), faults)
    if gltf and len(sys.argv) > 3:
        env = dict(os.environ, NODE_PATH=sys.argv[3])
        run = subprocess.run(["node", sys.argv[2]] + gltf, capture_output=True, text=True, env=env)
        if run.returncode != 0:
            faults.append("glTF validator: " + run.stdout + run.stderr)
    for kind, count in counts.items():
        print("%s %d" % (kind, count))
    print("sized %d" % len(sizes))
    if faults:
        print("\n".join(faults[:40]))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
