#include "battle/scene/sky_craft_draw.h"

#include "battle/scene/stage_objects.h"

void sky_craft_draw(StageObjects& objects, Renderer& renderer, const SceneCamera& view,
                    std::vector<SceneDrawRecord>& list, float t)
{
    (void)objects;
    (void)renderer;
    (void)view;
    (void)list;
    (void)t;
}
