#pragma once

// The size of one global texture, in texels.
struct TextureSize {
    float width = 0.0f;
    float height = 0.0f;
};
