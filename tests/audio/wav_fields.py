"""Prints a PCM WAV's channels, rate, sample width and frame count as Python's wave reads them."""
import sys
import wave

with wave.open(sys.argv[1], "rb") as w:
    print(w.getnchannels(), w.getframerate(), w.getsampwidth(), w.getnframes())
