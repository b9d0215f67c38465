"""What SDL's disk driver wrote before the game's first frame.

The driver writes every buffer its device thread fills. When that thread runs between the
device's opening and the paced stream's start (a loaded machine can give it the core there),
it fills a buffer or two with silence, so the file can begin with whole device buffers the game
never mixed, and everything after them comes that much later.
"""
import numpy as np

DEVICE_FRAMES = 1024  # SDL's device buffer at 48 kHz
UPDATE_FRAMES = 800  # 48,000 frames a second over 60 updates
LEAD_BUFFERS = 2


def lead_in(frames, first):
    """The frames to skip before the game's first: 0, or the whole device buffers of silence
    that put the first heard frame where it is due, at frame `first` (the start of an update's
    share) or up to DEVICE_FRAMES - UPDATE_FRAMES frames after it. A buffer is 224 frames longer
    than an update, so no lead-in of one or two buffers puts a sound that came a whole update or
    more late back at its due frame."""
    heard = np.flatnonzero(np.abs(frames).max(axis=1) > 0)
    if heard.size == 0:
        return 0
    for buffers in range(LEAD_BUFFERS + 1):
        offset = int(heard[0]) - buffers * DEVICE_FRAMES - first
        if 0 <= offset < DEVICE_FRAMES - UPDATE_FRAMES:
            return buffers * DEVICE_FRAMES
    return 0
