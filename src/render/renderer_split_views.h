#pragma once

struct Renderer;

// The split-screen table: count (clamped to 0..4) pairs of frame and fill rectangles,
// each x, y, w, h in 640 x 480 units; 0 means no split.
void renderer_set_split_views(Renderer& renderer, const float (*frames)[4], const float (*fills)[4],
                              int count);
