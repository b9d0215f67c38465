/*
 * Turns a bucket of shadow volume items into stencil draw commands, by one of two counting methods
 * picked from the pass kind. Both start a volume's command the same way and pair it, where needed,
 * with a second draw that counts the other way and shares its constants. The depth-pass method
 * also culls by bounding box and closes with a full-screen draw that colours the counted pixels.
 */
#include "battle/scene/shadow_draw_list_build.h"

#include "battle/scene/constant_blocks.h"
#include "battle/scene/draw_command_start.h"
#include "battle/scene/draw_push_words.h"
#include "battle/scene/scene_programs.h"
#include "battle/scene/view_culling.h"
#include "model/mat4_inverse.h"
#include "model/mat4_transform.h"
#include "packs/cooked_model_set.h"
#include "render/scene_draw_list.h"

namespace {

constexpr std::int32_t kShadowDepthFailBucket = 3;

SceneDraw shadow_volume_start(const DrawItem& item, const ModelSection& section, std::uint8_t program)
{
    SceneDraw draw = draw_command_start(item, section);
    draw.program = program;
    draw.blend = 3;
    draw.depth_test = 1;
    // Volumes are tested against the depth the scene left and must not write their own, or later
    // volumes would be counted against earlier ones.
    draw.depth_write = 0;
    draw.cull = 0;
    draw.stencil = 2;
    draw_push_words_write(draw, DrawPushWords{});
    return draw;
}

// The pair's second draw: the same volume without depth test, counting the other way.
SceneDraw shadow_volume_back(const SceneDraw& front)
{
    SceneDraw draw = front;
    draw.depth_test = 0;
    draw.stencil = 3;
    return draw;
}

void shadow_depth_fail_build(const DrawContext& ctx, const DrawBucket& bucket, SceneDrawList& list)
{
    for (const DrawItem* item : bucket) {
        // The block reads the item only: written once, copied for every further command.
        SceneDraw written;
        for (std::int32_t i = 0; i < item->primitive_count; ++i) {
            const ModelSection& section = item->primitives[i];
            SceneDraw draw = shadow_volume_start(*item, section, scene_program::kSkinnedShadow);
            // Primitive 0 is never skipped here, so every later primitive has a written block to
            // repeat.
            if (i > 0)
                constant_block_repeat(list, written, draw);
            else
                shadow_block_write(ctx, *item, section, list, draw);
            written = draw;
            list.records.push_back(draw);
            SceneDraw back = shadow_volume_back(draw);
            constant_block_repeat(list, draw, back);
            list.records.push_back(back);
        }
    }
}

void shadow_depth_pass_build(const DrawContext& ctx, const DrawBucket& bucket, SceneDrawList& list)
{
    for (const DrawItem* item : bucket) {
        Mat4 clip;
        mat4_multiply(clip, item->world, ctx.view_projection);
        if (!box_in_clip(item->bounds_centre, item->bounds_half, clip))
            continue;
        // The eye is brought into the item's model space, where the section boxes are given, so
        // one inverse serves the item's primitives.
        Mat4 inverse;
        mat4_affine_inverse(inverse, item->world);
        const Vec3f eye = point_transform_project(ctx.eye, inverse);
        for (std::int32_t i = 0; i < item->primitive_count; ++i) {
            const ModelSection& section = item->primitives[i];
            const Vec3f centre{section.center[0], section.center[1], section.center[2]};
            const Vec3f half{section.half[0], section.half[1], section.half[2]};
            if (!box_in_clip(centre, half, clip))
                continue;
            SceneDraw draw = shadow_volume_start(*item, section, scene_program::kShadowVolume);
            // Culling may drop primitive 0, so the block is written for each primitive drawn; the
            // second draw of a pair repeats it.
            ff_mesh_block_write(ctx, *item, section, list, draw);
            list.records.push_back(draw);
            // With centre 0 and half 2, an eye at 1 on each axis is in the box and the volume gets
            // its second draw; at 3 it does not.
            if (point_in_box(eye, centre, half)) {
                SceneDraw back = shadow_volume_back(draw);
                constant_block_repeat(list, draw, back);
                list.records.push_back(back);
            }
        }
    }
    // Tests the items held, not the commands made: a bucket whose volumes were all culled still
    // adds the screen draw.
    if (bucket.empty())
        return;
    // The shadow colour over every pixel the volumes left counted.
    SceneDraw screen;
    screen.program = scene_program::kShadowScreen;
    screen.mesh = -1;
    screen.blend = 1;
    screen.stencil = 4;
    screen.textures.fill(draw_slot_default());
    draw_push_words_write(screen, DrawPushWords{});
    list.records.push_back(screen);
}

} // namespace

void shadow_draw_list_build(const DrawContext& ctx, const DrawBucket& bucket, SceneDrawList& list)
{
    if (ctx.pass_kind == kShadowDepthFailBucket)
        shadow_depth_fail_build(ctx, bucket, list);
    else
        shadow_depth_pass_build(ctx, bucket, list);
}
