/*
 * Adds nothing to the list: the arguments are each cast to void and the list stays as it was.
 */
#include "battle/scene/warp_draw_list_build.h"

#include "render/scene_draw_list.h"

void warp_draw_list_build(const DrawContext& ctx, const DrawBucket& bucket, const std::array<float, 4>& rect,
                          SceneDrawList& list, float strength)
{
    (void)ctx;
    (void)bucket;
    (void)rect;
    (void)list;
    (void)strength;
}
