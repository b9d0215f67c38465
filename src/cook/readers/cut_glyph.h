#pragma once

// One letter cut from a label picture: the columns left to right - 1 of picture image_id,
// whose ink sits on row baseline; height is the picture's.
struct CutGlyph {
    int image_id = 0;
    int left = 0;
    int right = 0;
    int baseline = 0;
    int height = 0;
};
