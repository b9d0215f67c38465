#include "battle/scene/stage_dynamics_draw.h"

#include "battle/scene/stage_objects.h"

void stage_dynamics_draw(StageObjects& objects, Renderer& renderer, const SceneCamera& view, const Vec3f& eye,
                         std::vector<SceneDrawRecord>& list, float t)
{
    (void)objects;
    (void)renderer;
    (void)view;
    (void)eye;
    (void)list;
    (void)t;
}

void stage_object_draw(const StageObjects& objects, std::int32_t number, const Mat4& transform,
                       std::int32_t layer, std::int32_t flags, const SceneCamera& view,
                       std::vector<SceneDrawRecord>& list, std::int32_t mesh_override,
                       std::int32_t texture_override, std::int32_t colour)
{
    (void)objects;
    (void)number;
    (void)transform;
    (void)layer;
    (void)flags;
    (void)view;
    (void)list;
    (void)mesh_override;
    (void)texture_override;
    (void)colour;
}
