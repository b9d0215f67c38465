#pragma once

#include "battle/scene/draw_context.h"
#include "model/draw_bucket.h"

struct SceneDrawList;

// Bucket 4: skinned fighters, every primitive, with the skinned block.
void skinned_draw_list_build(const DrawContext& ctx, const DrawBucket& bucket, SceneDrawList& list);
