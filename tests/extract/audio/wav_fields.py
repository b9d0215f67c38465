"""Reads a WAV with Python's wave module: channels, rate, sample width, frames, then the
samples as signed 16-bit numbers."""
import struct
import sys
import wave

with wave.open(sys.argv[1], 'rb') as w:
    frames = w.readframes(w.getnframes())
    print(w.getnchannels(), w.getframerate(), w.getsampwidth(), w.getnframes())
    print(' '.join(str(v) for v in struct.unpack('<%dh' % (len(frames) // 2), frames)))
