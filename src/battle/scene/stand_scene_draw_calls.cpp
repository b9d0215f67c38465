/*
 * Packs three drawing steps into callables, so that a caller can pose, list and draw a machine
 * without the scene's own types. pose fills a pose buffer, items turns draw records into items
 * under a view, and build turns items into commands on the Ui's model draws. The lambdas capture
 * nothing: what they need comes in as arguments, and the returned calls hold no state between
 * frames.
 */
#include "battle/scene/stand_scene_draw_calls.h"

#include "battle/scene/draw_context.h"
#include "battle/scene/draw_record_items.h"
#include "battle/scene/frame_lighting.h"
#include "battle/scene/part_draw_list_build.h"
#include "battle/scene/pose_matrices.h"
#include "battle/scene/skinned_draw_list_build.h"
#include "model/draw_bucket.h"
#include "model/pose_request.h"
#include "render/scene_draw_list.h"
#include "ui/ui.h"

namespace {

constexpr std::int32_t kStandScenePassSkinned = 4;

// The stand's light in the frame lighting the builders read; its blank tables are the
// scene's own blank defaults.
FrameLighting stand_scene_lighting(const StandLight& light)
{
    FrameLighting lighting;
    for (int i = 0; i < 3; ++i)
        lighting.direction[i] = light.direction[std::size_t(i)];
    for (int i = 0; i < 4; ++i) {
        lighting.diffuse[i] = light.colours[0][std::size_t(i)];
        lighting.ambient[i] = light.colours[1][std::size_t(i)];
        lighting.constant[i] = light.colours[2][std::size_t(i)];
    }
    for (int k = 0; k < FrameLighting::kPointLights; ++k) {
        // A lamp's five floats are x, y, z, colour and range; the colour is a number held in a
        // float and is converted by value, not by its bits.
        const std::array<float, 5>& lamp = light.lamps[std::size_t(k)];
        FrameLighting::PointLight& p = lighting.point_lights[k];
        p.position[0] = lamp[0];
        p.position[1] = lamp[1];
        p.position[2] = lamp[2];
        p.colour = std::uint32_t(lamp[3]);
        p.range = lamp[4];
    }
    return lighting;
}

} // namespace

StandSceneCalls stand_scene_draw_calls()
{
    StandSceneCalls calls;
    calls.pose = [](const SceneFighter& machine, std::int32_t clip, const Mat4& world, float time,
                    PoseBuffer& pose) {
        PoseRequest request;
        fighter_draw_record_init(request, machine, clip, world, time);
        pose_matrices_compute(request, pose);
    };
    calls.items = [](const std::vector<SceneDrawRecord>& records, const Mat4& view,
                     std::vector<DrawItem>& items) { draw_record_items(records, view, items); };
    calls.build = [](const StandView& view, const std::vector<DrawItem>& items, Ui& ui) {
        // The context keeps the address of this local, so it has to stay alive until the builder
        // below returns.
        const FrameLighting lighting = stand_scene_lighting(view.light);
        DrawContext ctx;
        ctx.renderer = view.renderer;
        ctx.texture_cache = view.textures;
        ctx.texture_names = view.texture_names;
        ctx.lighting = &lighting;
        ctx.view = view.camera.view;
        ctx.projection = view.camera.projection;
        ctx.view_projection = view.view_projection;
        ctx.eye = view.camera.eye;
        ctx.pass_kind = view.pass;
        ctx.view_rect = view.viewport;
        DrawBucket bucket;
        // The bucket holds pointers into items and keeps their order; items must not grow or move
        // while it is in use.
        bucket.reserve(items.size());
        for (const DrawItem& item : items)
            bucket.push_back(&item);
        // Any pass but 4 takes the general builder.
        if (view.pass == kStandScenePassSkinned)
            skinned_draw_list_build(ctx, bucket, ui.model_draws);
        else
            part_draw_list_build(ctx, bucket, ui.model_draws);
    };
    return calls;
}
