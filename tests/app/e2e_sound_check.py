"""Checks of the sound files SDL's disk driver writes: 32-bit float stereo frames at 48 kHz.

  e2e_sound_check.py onset RAW FIRST COUNT
      frames 0..FIRST-1 are exactly silent and frames FIRST..FIRST+COUNT-1 are heard
  e2e_sound_check.py same RAW_A RAW_B FRAMES FIRST
      both files hold at least FRAMES frames, agree sample for sample over them, and are
      heard there (two silent files would agree about nothing); FIRST is where their first
      sound is due

Each file is read from the game's first frame on, after any silence SDL's device thread wrote
before it (disk_sound.lead_in). Prints one line saying what was found; exits 1 when a check
fails.
"""
import sys

import numpy as np

from disk_sound import lead_in

HEARD = 1e-3  # a peak above this is sound, not rounding


def frames_of(path, first):
    """The file's frames from the game's first on."""
    data = np.fromfile(path, dtype="<f4")
    if data.size % 2:
        sys.exit(f"{path}: {data.size} samples, not whole stereo frames")
    frames = data.reshape(-1, 2)
    lead = lead_in(frames, first)
    if lead:
        print(f"{path}: {lead} frames of the device's silence before the game's first")
    return frames[lead:]


def onset(path, first, count):
    frames = frames_of(path, first)
    if frames.shape[0] < first + count:
        print(f"{path}: {frames.shape[0]} frames, fewer than {first + count}")
        return 1
    before = np.abs(frames[:first]).max() if first > 0 else 0.0
    loud = np.flatnonzero(np.abs(frames[:first]).max(axis=1) > 0) if first > 0 else []
    within = np.abs(frames[first:first + count]).max()
    print(f"before {before:.6g} within {within:.6g}")
    if len(loud) > 0:
        print(f"{path}: sound at frame {loud[0]} before frame {first}")
        return 1
    if within <= HEARD:
        print(f"{path}: nothing heard in frames {first} to {first + count - 1}")
        return 1
    return 0


def same(path_a, path_b, count, first):
    a = frames_of(path_a, first)
    b = frames_of(path_b, first)
    if a.shape[0] < count or b.shape[0] < count:
        print(f"{a.shape[0]} and {b.shape[0]} frames, fewer than {count}")
        return 1
    differ = np.flatnonzero((a[:count] != b[:count]).any(axis=1))
    if len(differ) > 0:
        print(f"the files differ first at frame {differ[0]} ({len(differ)} frames differ)")
        return 1
    peak = np.abs(a[:count]).max()
    print(f"{count} frames agree, peak {peak:.6g}")
    if peak <= HEARD:
        print("both files are silent")
        return 1
    return 0


def main(argv):
    if len(argv) == 5 and argv[1] == "onset":
        return onset(argv[2], int(argv[3]), int(argv[4]))
    if len(argv) == 6 and argv[1] == "same":
        return same(argv[2], argv[3], int(argv[4]), int(argv[5]))
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
