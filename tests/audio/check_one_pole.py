"""Measures the transfer of a filtered noise run against the one-pole low-pass model.

Usage: check_one_pole.py in.f32 out.f32 cutoff_hz. The filter is y += (x - y) * k with
k = 1 - exp(-2 pi cutoff / 48000); its transfer is k / (1 - (1 - k) z^-1). Exit 0 when the
measured gain matches the model within 0.25 dB from 100 Hz to 18 kHz.
"""
import sys

import numpy as np

RATE = 48000.0
SEGMENT = 1024


def main():
    x = np.fromfile(sys.argv[1], dtype=np.float32).astype(np.float64)
    y = np.fromfile(sys.argv[2], dtype=np.float32).astype(np.float64)
    cutoff = float(sys.argv[3])
    window = np.hanning(SEGMENT)
    sxy = np.zeros(SEGMENT // 2 + 1, dtype=complex)
    sxx = np.zeros(SEGMENT // 2 + 1)
    for start in range(SEGMENT, len(x) - SEGMENT, SEGMENT // 2):
        fx = np.fft.rfft(x[start:start + SEGMENT] * window)
        fy = np.fft.rfft(y[start:start + SEGMENT] * window)
        sxy += fy * np.conj(fx)
        sxx += np.abs(fx) ** 2
    measured = np.abs(sxy / sxx)
    freqs = np.fft.rfftfreq(SEGMENT, 1.0 / RATE)
    k = 1.0 - np.exp(-2.0 * np.pi * cutoff / RATE)
    z = np.exp(-1j * 2.0 * np.pi * freqs / RATE)
    model = np.abs(k / (1.0 - (1.0 - k) * z))
    band = (freqs >= 100.0) & (freqs <= 18000.0)
    error = np.abs(20.0 * np.log10(measured[band] / model[band]))
    worst = error.max()
    if worst > 0.25:
        print(f"one-pole check: off by {worst:.3f} dB at {freqs[band][error.argmax()]:.0f} Hz")
        return 1
    if cutoff < 10000.0:
        at = np.argmin(np.abs(freqs - 5200.0))
        db = 20.0 * np.log10(measured[at])
        if not -3.5 < db < -2.5:
            print(f"one-pole check: {db:.2f} dB at {freqs[at]:.0f} Hz, not about -3 dB")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
