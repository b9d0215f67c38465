#pragma once

#include <array>

#include "battle/scene/draw_context.h"
#include "model/draw_bucket.h"

struct SceneDrawList;

// Bucket 5: fighters in an entry or exit warp, every primitive, sampling the scene copy that
// the call's first draw asks for. rect is the view's (x, y, width, height).
void warp_draw_list_build(const DrawContext& ctx, const DrawBucket& bucket, const std::array<float, 4>& rect,
                          SceneDrawList& list, float strength);
