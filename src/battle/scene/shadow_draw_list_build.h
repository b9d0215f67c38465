#pragma once

#include "battle/scene/draw_context.h"
#include "model/draw_bucket.h"

struct SceneDrawList;

// Buckets 3 and 7: stencil shadow volumes. Bucket 3 counts depth fails on every primitive;
// bucket 7 culls and counts depth passes unless the eye is in the volume's box, and ends
// with the full-screen shadow draw when it held any item.
void shadow_draw_list_build(const DrawContext& ctx, const DrawBucket& bucket, SceneDrawList& list);
