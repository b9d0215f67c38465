"""Judges an extracted data folder with readers that are not the program's own.

Usage: e2e_extracted_check.py DATA_FOLDER [GLTF_VALIDATE_JS NODE_MODULES]

- manifest.sexp names every file in the folder and no other, its own manifest/ files
  aside: a form's file, map, index, table, audio and replaced-by strings, a texture set's
  textures under its dir, and in turn the pictures of the image index, the cues of an SE
  bank's table and the buffers and images of a model;

- every .sexp file parses with the small s-expression reader below (balanced lists,
  closed strings, the writer's four escapes);
- every .png opens and verifies with Pillow, is RGBA, and has the size the manifest
  gives it (pictures, texture sets and the font atlas);
- every glyph marked cp932 in text/font.sexp round-trips: its text encodes through
  Python's cp932 codec to its sjis pair and decodes back;
- every .wav is 16-bit signed PCM by soxi at the rate and channels its family's record gives
  it (a (file ...) with (rate ...) (channels ...) in any extracted table), and by sox reaches
  full scale only where that record counts clipped samples;
- every .gltf passes the reference glTF validator, when one is given.
Prints one line per kind checked ("png 82") and exits 1 with the faults listed.
"""

import json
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


# The fields whose string names a file of the data folder, by its path there.
NAMING_FIELDS = ("file", "map", "index", "table", "audio", "replaced-by")


def named_in(form, keys):
    """The strings of form's child lists headed by one of keys."""
    return [text_of(child[1]) for child in form[1:]
            if isinstance(child, list) and len(child) == 2 and child[0] in keys and isinstance(child[1], tuple)]


def member_files(data, rel, heads, prefix, forms_by_file):
    """The files a named index or model names in turn: in an index, the (file ...) of each
    list headed by one of heads, under prefix; in a model, its buffers and images."""
    members = []
    if rel.endswith(".gltf"):
        try:
            with open(os.path.join(data, rel), encoding="utf-8") as handle:
                model = json.load(handle)
        except (OSError, ValueError):
            return members
        folder = os.path.dirname(rel)
        for item in model.get("buffers", []) + model.get("images", []):
            uri = item.get("uri", "")
            if uri and not uri.startswith("data:"):
                members.append(os.path.normpath(os.path.join(folder, uri)))
        return members
    stack = list(forms_by_file.get(rel, []))
    while stack:
        form = stack.pop()
        if isinstance(form, list):
            stack.extend(form[1:])
            if form and form[0] in heads:
                members.extend(prefix + name for name in named_in(form, ("file",)))
    return members


def manifest_files(data, manifest, forms_by_file):
    """Every file manifest.sexp names: its forms' naming fields, a texture set's textures
    under its dir, and what the named indexes and models name in turn."""
    named = set()
    for form in manifest:
        if not isinstance(form, list) or not form:
            continue
        named.update(named_in(form, NAMING_FIELDS))
        folder = named_in(form, ("dir",))
        for child in form[1:]:
            if isinstance(child, list) and child and child[0] == "texture" and folder:
                named.update(folder[0] + "/" + name for name in named_in(child, ("file",)))
        # The image index names its pictures under ui/images/, an SE bank's table its cues
        # by their paths in the data folder.
        if form[0] == "ui-images":
            for index in named_in(form, ("index",)):
                named.update(member_files(data, index, ("image", "standard-image"), index[: -len(".sexp")] + "/",
                                          forms_by_file))
        if form[0] == "se-bank":
            for table in named_in(form, ("table",)):
                named.update(member_files(data, table, ("cue",), "", forms_by_file))
    for rel in sorted(named):
        if rel.endswith(".gltf"):
            named.update(member_files(data, rel, (), "", forms_by_file))
    return named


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


def wav_records(forms, records):
    """Each list naming a .wav by (file ...) beside its (rate R) (channels C), by the file's
    path in the data folder, with whether it also says (clipped N)."""
    for form in forms:
        if not isinstance(form, list):
            continue
        path, rate, channels = field(form, "file"), field(form, "rate"), field(form, "channels")
        if path and rate and channels and text_of(path[1]).endswith(".wav"):
            records[text_of(path[1])] = (int(rate[1]), int(channels[1]), field(form, "clipped") is not None)
        wav_records(form[1:], records)


def check_wav(path, record, faults):
    """soxi's type, size, encoding, rate and channels against the family's record; sox's peak
    against it: a full-scale sample only where the record counts clipped samples. The made-up
    disc's maker writes no sound that reaches full scale."""
    lines = []
    for option in ("-t", "-b", "-e", "-r", "-c"):  # soxi prints only its last option's value
        info = subprocess.run(["soxi", option, path], capture_output=True, text=True)
        if info.returncode != 0:
            faults.append("%s: soxi %s says %r" % (path, option, info.stdout + info.stderr))
            return
        lines.append(info.stdout.strip())
    if lines[:3] != ["wav", "16", "Signed Integer PCM"]:
        faults.append("%s: soxi says %r" % (path, lines[:3]))
        return
    if record is None:
        faults.append("%s: no family record gives its rate and channels" % path)
        return
    if (int(lines[3]), int(lines[4])) != record[:2]:
        faults.append("%s: rate %s, channels %s; the record says %d, %d" % (path, lines[3], lines[4], *record[:2]))
    stats = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True)
    for line in stats.stderr.splitlines():
        words = line.split()
        if words[:3] == ["Pk", "lev", "dB"] and (float(words[3]) >= 0.0) != record[2]:
            faults.append("%s: sox's peak (%s), the record says clipped: %s" % (path, line.strip(), record[2]))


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
    wavs = {}
    for rel, forms in texts.items():
        if not rel.startswith("manifest"):
            wav_records(forms, wavs)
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
            check_wav(path, wavs.get(rel), faults)
        elif rel.endswith(".gltf"):
            counts["gltf"] += 1
            gltf.append(path)
    missing = sorted(set(sizes) - set(files))
    for rel in missing:
        faults.append("%s: in the manifest, not in the folder" % rel)
    # The manifest names every file the families wrote and only those; its own files aside.
    named = manifest_files(data, texts.get("manifest.sexp", []), texts)
    written = set(rel for rel in files if rel != "manifest.sexp" and not rel.startswith("manifest" + os.sep))
    for rel in sorted(named - written):
        faults.append("%s: the manifest names it, the folder has no such file" % rel)
    for rel in sorted(written - named):
        faults.append("%s: in the folder, the manifest does not name it" % rel)
    counts["named"] = len(named)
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
