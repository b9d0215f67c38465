"""What two captures of the same fight differ in: shared by the end-to-end capture checks."""

import numpy as np
from PIL import Image


def changed_pixels(with_path, without_path, mode="RGB"):
    """The height x width mask of the pixels that differ between the two pictures."""
    drawn = np.asarray(Image.open(with_path).convert(mode)).astype(np.int32)
    bare = np.asarray(Image.open(without_path).convert(mode)).astype(np.int32)
    return np.any(drawn != bare, axis=2)


def no_stray_pixels(changed, allowed, what):
    """True when every changed pixel lies where allowed says; else says where the first is."""
    stray = changed & ~allowed
    if not stray.any():
        return True
    ys, xs = np.nonzero(stray)
    print(f"  {len(xs)} changed pixels outside {what}, first at {xs[0]},{ys[0]}")
    return False
