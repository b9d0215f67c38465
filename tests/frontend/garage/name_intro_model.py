"""The name entry's intro animation in float32: one line per update, the update at which
the grid passes half alpha, the slide reaches its stop, the header is opaque, and the
final intro count."""
import numpy as np

f = np.float32
grid, slide, header, page, count = f(0), f(640), f(0), f(1), 0
passed = stopped = opaque = -1
for update in range(1, 200):
    if grid < f(1):
        grid = min(f(grid + f(0.05)), f(1))
    if grid >= f(1):
        page = min(f(page + f(0.1)), f(1))
    if grid > f(0.5):
        if slide > f(289):
            slide = f(slide - f(30))
        else:
            slide = f(289)
            header = min(f(header + f(0.1)), f(1))
    if slide < f(350):
        count = min(count + 1, 10)
    if passed < 0 and grid > f(0.5):
        passed = update
    if stopped < 0 and slide == f(289):
        stopped = update
    if opaque < 0 and header >= f(1):
        opaque = update
print(passed, stopped, opaque, count)
