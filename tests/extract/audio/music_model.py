"""What the game's streamer plays of a music WAV, read on its own: the chunk walk from byte
12, the fmt fields, then every byte from the data payload to the end of the file in whole
frames. Prints "channels rate frames leftover" and then the samples."""
import struct
import sys

data = open(sys.argv[1], 'rb').read()
chunks = {}
pos = 12
while len(data) - pos >= 8:
    cid, size = data[pos:pos + 4], struct.unpack_from('<I', data, pos + 4)[0]
    chunks.setdefault(cid, pos + 8)
    pos += 8 + size + (size & 1)
fmt, payload = chunks[b'fmt '], chunks[b'data']
tag, channels, rate = struct.unpack_from('<HHI', data, fmt)
played = data[payload:]
frame = 2 * channels
frames = len(played) // frame
values = struct.unpack_from('<%dh' % (frames * channels), played)
print(channels, rate, frames, len(played) % frame)
print(' '.join(map(str, values)))
