#pragma once

#include "render/view_params.h"

struct Renderer;

// The split-screen views: the first n (clamped to 0..4) frame and widening rectangles, each
// x, y, w, h in 640 x 480 units. Made on the batcher, which comes into being here.
void renderer_set_views(Renderer& renderer, const float (*view_rects)[4], const float (*widen_rects)[4],
                        int n);
// 0 without a core or a batcher.
int renderer_view_count(const Renderer& renderer);
// View i's x, y, w, h; the safe area {32, 16, 576, 448} for a view that is not set.
const float* renderer_view_rect(const Renderer& renderer, int i);
// The fitted frame on the target and the widening of a view (-1: the whole screen).
ViewParams renderer_view_params(const Renderer& renderer, int view);
