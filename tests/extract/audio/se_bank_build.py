"""Builds a made-up sound-effect bank from a JSON description (argv[1]) into argv[2], and
prints "<cue> <data offset> <data bytes>" for each cue with a data chunk.

Description: {"magic": "SE BIN  ", "count": N (default: the number of cues), "cues": [cue],
"cut": bytes to drop from the end}. A cue: {"is3d", "voices", "offset" (absolute, default:
where its image is put), "raw" (hex bytes instead of a RIFF image), "tag", "channels",
"rate", "align", "blocks" (random ADPCM blocks), "fact" (frame count), "riff_size"
("standard", "span" or a number), "data_extra" (added to the declared data size),
"no_fmt", "fact_last" (the fact chunk after data, so a "cut" can take its value)}.
"""
import json, random, struct, sys

desc = json.load(open(sys.argv[1]))
cues = desc.get('cues', [])
count = desc.get('count', len(cues))
rng = random.Random(129)


def chunk(cid, data):
    return cid + struct.pack('<I', len(data)) + data + (b'\0' if len(data) % 2 else b'')


images, data_at = [], []
for c in cues:
    if 'raw' in c:
        images.append(bytes.fromhex(c['raw']))
        data_at.append(None)
        continue
    ch = c.get('channels', 1)
    fmt = struct.pack('<HHIIHH', c.get('tag', 0x69), ch, c.get('rate', 22050), 0, c.get('align', 36 * ch), 4)
    data = bytes(rng.randrange(256) for _ in range(36 * ch * c.get('blocks', 1)))
    body = b'WAVE' + (b'' if c.get('no_fmt') else chunk(b'fmt ', fmt))
    fact = chunk(b'fact', struct.pack('<I', c['fact'])) if 'fact' in c else b''
    if not c.get('fact_last'):
        body += fact
    data_offset = len(body) + 8 + 8
    body += b'data' + struct.pack('<I', len(data) + c.get('data_extra', 0)) + data
    if c.get('fact_last'):
        body += fact
    size = c.get('riff_size', 'standard')
    size = len(body) if size == 'standard' else len(body) + 8 if size == 'span' else size
    images.append(b'RIFF' + struct.pack('<I', size) + body)
    data_at.append((data_offset, len(data)))

out = bytearray(desc.get('magic', 'SE BIN  ').encode('latin-1') + struct.pack('<I', count))
place = len(out) + 16 * len(cues)
offsets = []
for c, image in zip(cues, images):
    offsets.append(c.get('offset', place))
    place += len(image)
for c, at in zip(cues, offsets):
    out += struct.pack('<BBB9xI', c.get('is3d', 0), 0, c.get('voices', 1), at)
for image in images:
    out += image
if desc.get('cut'):
    out = out[:-desc['cut']]
open(sys.argv[2], 'wb').write(out)
for i, (at, d) in enumerate(zip(offsets, data_at)):
    if d:
        print(i, at + d[0], d[1])
