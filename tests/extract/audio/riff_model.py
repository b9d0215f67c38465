"""Lists the chunks of a RIFF image as "id offset size" lines: an independent walk."""
import struct
import sys

data = open(sys.argv[1], 'rb').read()
pos = 12
if len(data) >= 20:
    while len(data) - pos >= 8:
        size = struct.unpack_from('<I', data, pos + 4)[0]
        print('%s %d %d' % (data[pos:pos + 4].hex(), pos + 8, size))
        pos += 8 + size + (size & 1)
