"""A small MPEG program-stream muxer for the stream scan's and the movie step's tests.

pes_mux.py DESC OUT EXPECTED: DESC is a JSON list of items; OUT gets the program stream and
EXPECTED the payload bytes of stream 0xC0 in order, as the system layer defines them.
Items: {"pack": 1 or 2, "stuffing": n}; {"system": n} (a system header of n bytes);
{"packet": id, "payload": hex or "file": path, "stuffing": n, "buffer": true,
"stamps": "none" | "pts" | "ptsdts", "cut": n} (cut drops n bytes off the end, so the
declared length runs past the file); {"raw": hex}; {"code": byte} (a bare start code).
A payload larger than one packet is split into packets of "chunk" bytes.
"""

import json
import struct
import sys


def stamp(prefix, value):
    return bytes([prefix << 4 | ((value >> 29) & 0x0E) | 1,
                  (value >> 22) & 0xFF, ((value >> 14) & 0xFE) | 1,
                  (value >> 7) & 0xFF, ((value << 1) & 0xFE) | 1])


def pack(form, stuffing):
    if form == 2:
        return (b"\x00\x00\x01\xba" + bytes([0x44, 0, 4, 0, 4, 1, 1, 0x89, 0xC3, 0xF8 | stuffing])
                + b"\xff" * stuffing)
    return b"\x00\x00\x01\xba" + bytes([0x21, 0, 1, 0, 1, 0x80, 0x1B, 0x91])


def packet(item, payload):
    header = b"\xff" * item.get("stuffing", 0)
    if item.get("buffer"):
        header += bytes([0x60, 0x2E])
    stamps = item.get("stamps", "none")
    if stamps == "pts":
        header += stamp(2, 90000)
    elif stamps == "ptsdts":
        header += stamp(3, 93003) + stamp(1, 90000)
    else:
        header += b"\x0f"
    body = header + payload
    return b"\x00\x00\x01" + bytes([item["packet"]]) + struct.pack(">H", len(body)) + body


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        items = json.load(f)
    out, expected = b"", b""
    for item in items:
        if "pack" in item:
            out += pack(item["pack"], item.get("stuffing", 0))
        elif "system" in item:
            out += b"\x00\x00\x01\xbb" + struct.pack(">H", item["system"]) + bytes(item["system"])
        elif "raw" in item:
            out += bytes.fromhex(item["raw"])
        elif "code" in item:
            out += b"\x00\x00\x01" + bytes([item["code"]])
        else:
            if "file" in item:
                with open(item["file"], "rb") as f:
                    payload = f.read()
            else:
                payload = bytes.fromhex(item.get("payload", ""))
            chunk = item.get("chunk", 2000)
            pieces = [payload[i:i + chunk] for i in range(0, len(payload), chunk)] or [b""]
            for piece in pieces:
                data = packet(item, piece)
                cut = item.get("cut", 0)
                if cut:
                    data = data[:-cut]
                elif item["packet"] == 0xC0:
                    expected += piece
                out += data
    with open(sys.argv[2], "wb") as f:
        f.write(out)
    with open(sys.argv[3], "wb") as f:
        f.write(expected)


main()
