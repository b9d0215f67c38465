#pragma once

#include "battle/scene/draw_context.h"
#include "model/draw_bucket.h"

struct SceneDrawList;

// Bucket 6: screen-refracting effects, culled; first_copies has the call's first draw copy
// the scene colour before it.
void effect_draw_list_build(const DrawContext& ctx, const DrawBucket& bucket, bool first_copies,
                            SceneDrawList& list);
