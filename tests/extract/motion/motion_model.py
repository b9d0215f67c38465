"""An independent model of the motion text: 'curve FILE KEY VALUE SCALE ...' prints each curve's
text, the cursors after it and whether it stayed inside; 'set FILE ASSET LABEL' prints a motion set's file text."""
import struct
import sys


def word(b, o, fmt, n):
    return (struct.unpack_from(fmt, b, o)[0], True) if o + n <= len(b) else (0, False)


def curve(b, key, val, scale):
    if key == 0:
        return '(none)', key, val, True
    head, ok = word(b, key, '<H', 2)
    kind, n = head & 0xE000, head & 0x1FFF
    count = {0: 1 if n else 0, 0x2000: n + 1, 0x4000: n + 1, 0x6000: n + 1, 0x8000: 2 * n + 1,
             0xA000: 2 * n + 1, 0xC000: 3 * n + 1, 0xE000: 2 * n + 2}[kind]
    key += 2
    times, vals = '', ''
    if kind and n:
        for j in range(n):
            t, good = word(b, key + 2 * j, '<H', 2)
            ok, times = ok and good, times + ' %d' % t
        key += 2 * n
    for j in range(count):
        v, good = word(b, val + 4 * j, '<f', 4)
        v *= scale
        ok, vals = ok and good, vals + (' 0' if v == 0 else ' %.9g' % v)
    val += 4 * count
    return '(curve 0x%x (times%s) (values%s))' % (kind, times, vals), key % 2**32, val % 2**32, ok


def motion_set(b, asset, label):
    u32 = lambda o: word(b, o, '<I', 4)[0]
    tracks = min(u32(0), len(b) // 16)
    m, p = 0, 4
    while p + 4 <= len(b):
        v = u32(p)
        if v and (m == 0 or v < m):
            m = v
        if p + 4 >= len(b) or (m and m <= p + 4):
            break
        p += 4
    slots = 0 if m < 4 else min((m - 4) // 4, len(b))
    numbers, slot_clips = {}, []
    for i in range(slots):
        e = u32(4 + 4 * i)
        if 4 + 4 * i + 4 > len(b) or e == 0:
            slot_clips.append(-1)
        else:
            slot_clips.append(numbers.setdefault(e, len(numbers)))
    out = ';; motion set %d (%s), port frame, see tools/extract/motion\n' % (asset, label)
    out += '(motion-set (asset %d) (slots %d) (tracks %d)\n  (slot-clips' % (asset, slots, tracks)
    out += ''.join(' %d' % c for c in slot_clips) + ')'
    groups = [(0x0700, 'rotate', (1, -1, -1)), (0x00E0, 'translate', (1, -1, -1)), (0x3800, 'steps', (1, 1, 1))]
    for offset in sorted(numbers):
        out += '\n  (clip %d' % numbers[offset]
        for t in range(tracks):
            r = offset + 16 * t
            flags, key, val = u32(r + 4), u32(r + 8), u32(r + 12)
            out += '\n    (track %d (flags 0x%x)' % (t, flags) + (' (null)' if key == 0 else '')
            for bits, name, scales in groups:
                if flags & bits:
                    out += '\n      (' + name
                    for s in scales:
                        text, key, val, _ = curve(b, key, val, s)
                        out += '\n        ' + text
                    out += ')'
            out += ')'
        out += ')'
    return out + ')\n'


data = open(sys.argv[2], 'rb').read()
if sys.argv[1] == 'curve':
    for i in range(3, len(sys.argv), 3):
        text, key, val, ok = curve(data, int(sys.argv[i]), int(sys.argv[i + 1]), float(sys.argv[i + 2]))
        print('%s %d %d %d' % (text, key, val, ok))
else:
    sys.stdout.write(motion_set(data, int(sys.argv[3]), sys.argv[4]))
