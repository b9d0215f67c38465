#pragma once

#include <cstdint>

struct Renderer;

// Stores count (clamped to 0..4) pairs of frame and fill rectangles as the renderer's
// split-screen views; 0 draws one unsplit view.
void renderer_set_split_views(Renderer& renderer, const float (*frames)[4], const float (*fills)[4],
                              std::int32_t count);
