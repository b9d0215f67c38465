#pragma once

#include "battle/scene/draw_context.h"
#include "model/draw_bucket.h"

struct SceneDrawList;

// Buckets 1, 2, 8, 9 and 11: one draw per visible primitive, its program chosen from the
// item's draw flags and the primitive's flags, with the program's constant block.
void part_draw_list_build(const DrawContext& ctx, const DrawBucket& bucket, SceneDrawList& list);
