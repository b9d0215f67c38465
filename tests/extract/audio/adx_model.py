"""ADX streams by the format's own rules, for the decoder's tests.

encode OUT JSON: writes a stream of the description (tone, header fields) and prints nothing.
decode IN: prints the samples, interleaved, one per line, or the refusal text.
patch IN OUT CUTOFF [TOTAL]: the ffmpeg-made stream with its cutoff set and, for the copy the
decoder under test reads, every non-zero scale word lowered by 1 and the total replaced.
"""

import json
import math
import struct
import sys


def coefficients(cutoff, rate):
    x = cutoff * 6.28318530717958 / rate
    a = 1.4142135623730951 - math.cos(x)
    b = 0.41421356237309515
    c = (a - math.sqrt((a + b) * (a - b))) / b
    return int(c * 8192), int(-(c * c) * 4096)


def nibble_value(n):
    return n - 16 if n >= 8 else n


def predict(c1, c2, h1, h2):
    return (c1 * h1 + c2 * h2) >> 12  # Python's >> floors: the arithmetic shift


def clamp(v):
    return max(-32768, min(32767, v))


def header(channels, rate, total, cutoff, version, flags, signature, loop):
    """The header up to the data start: signature offset, fields, loop block, "(c)CRI"."""
    data_start = signature + 6
    out = bytearray(data_start)
    struct.pack_into(">BBH", out, 0, 0x80, 0, data_start - 4)
    struct.pack_into(">BBBBIIHBB", out, 4, 3, 18, 4, channels, rate, total, cutoff, version, flags)
    if loop:
        block = 24 if version == 3 else 36
        struct.pack_into(">I", out, block, loop[0])
        struct.pack_into(">I", out, block + 4, loop[1])
        struct.pack_into(">I", out, block + 12, loop[2])
    out[signature:data_start] = b"(c)CRI"
    return bytes(out)


def quantise(block, scale, c1, c2, h1, h2):
    """The squared error, nibbles and history of one frame at one scale."""
    error, nibbles = 0, []
    for x in block:
        p = predict(c1, c2, h1, h2)
        n = max(-8, min(7, round((x - p) / scale)))
        s = clamp(scale * n + p)
        error += (s - x) ** 2
        nibbles.append(n & 15)
        h2, h1 = h1, s
    return error, nibbles, (h1, h2)


def encode_frames(channels_samples, c1, c2):
    """One frame per channel per group of 32, each at the scale of least error near the
    one that covers its residuals."""
    frames = []
    history = [[0, 0] for _ in channels_samples]
    length = len(channels_samples[0])
    for start in range(0, length, 32):
        for ch, samples in enumerate(channels_samples):
            block = samples[start:start + 32]
            block += [block[-1] if block else 0] * (32 - len(block))
            h1, h2 = history[ch]
            # A first pass without quantising gives the residual size the scale must cover.
            p1, p2, peak = h1, h2, 0
            for x in block:
                p = predict(c1, c2, p1, p2)
                peak = max(peak, abs(x - p))
                p2, p1 = p1, x
            estimate = max(1, (peak + 6) // 7)
            best = None
            for factor in (1, 1.5, 2, 3, 4, 6, 8, 12, 16):
                scale = min(0x2000, int(estimate * factor))
                trial = quantise(block, scale, c1, c2, h1, h2)
                if best is None or trial[0] < best[0]:
                    best = trial + (scale,)
            _, nibbles, (h1, h2), scale = best
            history[ch] = [h1, h2]
            body = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, 32, 2))
            frames.append(struct.pack(">H", scale - 1) + body)
    return b"".join(frames)


def encode(desc):
    channels = desc.get("channels", 1)
    rate = desc.get("rate", 48000)
    total = desc["frames"]
    cutoff = desc.get("cutoff", 500)
    amplitude = desc.get("amplitude", 12000)
    tone = desc.get("tone", 440.0)
    per_channel = []
    for ch in range(channels):
        per_channel.append([int(round(amplitude * math.sin(2 * math.pi * tone * (i / rate) + ch)))
                            for i in range(total)])
    c1, c2 = coefficients(cutoff, rate)
    out = header(channels, rate, desc.get("total", total), cutoff, desc.get("version", 3),
                 desc.get("flags", 0), desc.get("signature", 30), desc.get("loop"))
    out += encode_frames(per_channel, c1, c2) if total else b""
    if desc.get("end_marker", True):
        out += struct.pack(">H", 0x8001) + bytes(16)
    return out


def decode(data):
    if len(data) < 24 or data[0] != 0x80 or data[1] != 0:
        return "no ADX header"
    start = struct.unpack_from(">H", data, 2)[0] + 4
    enc, size, bits, channels = data[4:8]
    if (enc != 3 or size != 18 or bits != 4 or channels not in (1, 2) or start < 6 or start > len(data)
            or data[start - 6:start] != b"(c)CRI"):
        return "unsupported ADX layout"
    if data[19]:
        return "encrypted ADX (flags %d)" % data[19]
    rate, total, cutoff = struct.unpack_from(">IIH", data, 8)
    rate = rate - (1 << 32) if rate >= 1 << 31 else rate
    c1, c2 = coefficients(cutoff, rate)
    out = [0] * (total * channels)
    history = [[0, 0] for _ in range(channels)]
    pos, done = start, 0
    while done < total:
        for ch in range(channels):
            if pos + 18 > len(data):
                return "ADX stream ends early"
            word = struct.unpack_from(">H", data, pos)[0]
            if word & 0x8000:
                return "ADX end marker before the last frame"
            scale = (word & 0x1FFF) + 1
            h1, h2 = history[ch]
            for i in range(32):
                byte = data[pos + 2 + i // 2]
                n = nibble_value(byte >> 4 if i % 2 == 0 else byte & 15)
                s = clamp(scale * n + predict(c1, c2, h1, h2))
                h2, h1 = h1, s
                if done + i < total:
                    out[(done + i) * channels + ch] = s
            history[ch] = [h1, h2]
            pos += 18
        done += 32
    return out


def patch(data, cutoff, total, lower):
    data = bytearray(data)
    struct.pack_into(">H", data, 16, cutoff)
    if total is not None:
        struct.pack_into(">I", data, 12, total)
    if lower:
        start = struct.unpack_from(">H", data, 2)[0] + 4
        for pos in range(start, len(data) - 17, 18):
            word = struct.unpack_from(">H", data, pos)[0]
            if word & 0x8000:
                break
            if word:
                struct.pack_into(">H", data, pos, word - 1)
    return bytes(data)


def main():
    command = sys.argv[1]
    if command == "encode":
        with open(sys.argv[3], encoding="utf-8") as f:
            desc = json.load(f)
        with open(sys.argv[2], "wb") as f:
            f.write(encode(desc))
    elif command == "decode":
        with open(sys.argv[2], "rb") as f:
            result = decode(f.read())
        print(result if isinstance(result, str) else "\n".join(map(str, result)))
    elif command == "patch":
        with open(sys.argv[2], "rb") as f:
            data = f.read()
        cutoff = int(sys.argv[4])
        total = int(sys.argv[5]) if len(sys.argv) > 5 else None
        lower = len(sys.argv) > 6 and sys.argv[6] == "lower"
        with open(sys.argv[3], "wb") as f:
            f.write(patch(data, cutoff, total, lower))
    elif command == "coefficients":
        print(*coefficients(int(sys.argv[2]), int(sys.argv[3])))


main()
