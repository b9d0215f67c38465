#!/usr/bin/env python3
"""Reads report bodies and the crash context the way a report server would, for the tests.

  order TEXT_FILE             the members' names in the order the text lists them
  tree TEXT_FILE              the same, with each object's own names in brackets after it
  value TEXT_FILE NAME...     the member at that path, as JSON in ASCII
  model LOG_FILE BODY_FILE    the upload text a report with that log should give: the log's
                              end read and trimmed to the budget by this model, into the body
                              (which has no "log")
  replay TEXT_FILE RECORD     "ok" when "replay" unpacks (LZ4, byte planes undone) to RECORD
  jpeg B64_FILE               "<format> <width>x<height>" of the base64 picture
  base64 MAX                  one line per length 0..MAX: the base64 of bytes (i * 7 + 3) % 256
"""

import base64
import io
import json
import struct
import sys

TAIL = 49152
LINE = 400
KEPT = 2000
BUDGET = 245760


def dump(body):
    return json.dumps(body, separators=(",", ":"), ensure_ascii=False, sort_keys=True)


def log_lines(path):
    data = open(path, "rb").read()
    size = len(data)
    pieces = data[max(0, size - TAIL):].split(b"\n")
    if size > TAIL:
        pieces = pieces[1:]
    lines = []
    for piece in pieces:
        if piece.endswith(b"\r"):
            piece = piece[:-1]
        lines.append(piece[:LINE].decode("utf-8"))
    return lines[-KEPT:]


def model(log_path, body_path):
    body = json.load(open(body_path, encoding="utf-8"))
    body["log"] = log_lines(log_path)
    aside = {name: body.pop(name) for name in ("shot", "replay") if name in body}
    text = dump(body)
    while len(text.encode("utf-8")) > BUDGET and body["log"]:
        n = len(body["log"])
        drop = 1 if n <= 7 else n // 4
        body["log"] = body["log"][drop:]
        text = dump(body)
    if not aside:
        return text
    body.update(aside)
    return dump(body)


def replay(text_path, record_path):
    import lz4.block
    body = json.load(open(text_path, encoding="utf-8"))
    packed = base64.b64decode(body["replay"])
    record = open(record_path, "rb").read()
    if packed[:8] != b"GSFIGHZ1":
        return "magic " + repr(packed[:8])
    (plain,) = struct.unpack_from("<I", packed, 8)
    if plain != len(record) or body["replay_bytes"] != len(record):
        return "length %d %d" % (plain, body["replay_bytes"])
    data = bytearray(lz4.block.decompress(packed[12:], uncompressed_size=plain))
    (length,) = struct.unpack_from("<I", data, 8)
    if data[length:length + 4] == b"STEP":
        count, width = struct.unpack_from("<II", data, length + 4)
        start = length + 12
        planes = bytes(data[start:start + count * width])
        for i in range(count):
            for m in range(width):
                before = data[start + (i - 1) * width + m] if i > 0 else 0
                data[start + i * width + m] = planes[m * count + i] ^ before
    return "ok" if bytes(data) == record else "record differs"


class Members(list):
    """An object's (name, value) pairs in the text's order; arrays stay plain lists."""


def tree(pairs):
    return ",".join(name + ("(" + tree(value) + ")" if isinstance(value, Members) else "")
                    for name, value in pairs)


def main():
    what = sys.argv[1]
    if what == "order":
        pairs = json.load(open(sys.argv[2], encoding="utf-8"), object_pairs_hook=lambda p: p)
        print(",".join(name for name, _ in pairs))
    elif what == "tree":
        print(tree(json.load(open(sys.argv[2], encoding="utf-8"), object_pairs_hook=Members)))
    elif what == "value":
        value = json.load(open(sys.argv[2], encoding="utf-8"))
        for name in sys.argv[3:]:
            value = value[name]
        print(json.dumps(value))
    elif what == "model":
        sys.stdout.write(model(sys.argv[2], sys.argv[3]))
    elif what == "replay":
        print(replay(sys.argv[2], sys.argv[3]))
    elif what == "jpeg":
        from PIL import Image
        picture = Image.open(io.BytesIO(base64.b64decode(open(sys.argv[2]).read())))
        print("%s %dx%d" % (picture.format, picture.width, picture.height))
    elif what == "base64":
        for n in range(int(sys.argv[2]) + 1):
            print(base64.b64encode(bytes((i * 7 + 3) % 256 for i in range(n))).decode("ascii"))


main()
