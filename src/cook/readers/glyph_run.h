#pragma once

// A run of picture columns that hold ink: x0 the first, x1 the column after the last,
// bottom the lowest row (largest index) with ink in them.
struct GlyphRun {
    int x0 = 0;
    int x1 = 0;
    int bottom = 0;
};
