#include "battle/scene/skinned_draw_list_build.h"

#include "render/scene_draw_list.h"

void skinned_draw_list_build(const DrawContext& ctx, const DrawBucket& bucket, SceneDrawList& list)
{
    (void)ctx;
    (void)bucket;
    (void)list;
}
