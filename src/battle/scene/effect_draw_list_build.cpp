#include "battle/scene/effect_draw_list_build.h"

#include "render/scene_draw_list.h"

void effect_draw_list_build(const DrawContext& ctx, const DrawBucket& bucket, bool first_copies,
                            SceneDrawList& list)
{
    (void)ctx;
    (void)bucket;
    (void)first_copies;
    (void)list;
}
