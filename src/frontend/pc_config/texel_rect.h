#pragma once

// A source rectangle in a texture, in texels: columns x0 to x1, rows y0 to y1.
struct TexelRect {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};
