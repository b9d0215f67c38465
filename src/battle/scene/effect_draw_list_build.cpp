/*
 * Builds the draws of one bucket of effect items, one per visible section. Culling runs in two
 * stages, the item's whole box and then each section's box, both tested with the same item-to-clip
 * matrix. A draw that survives gets its textures, its copy flag and its constant block, and is
 * then appended to the list.
 */
#include "battle/scene/effect_draw_list_build.h"

#include "battle/scene/constant_blocks.h"
#include "battle/scene/draw_command_start.h"
#include "battle/scene/scene_programs.h"
#include "battle/scene/view_culling.h"
#include "packs/cooked_model_set.h"
#include "render/scene_draw_list.h"
#include "render/scene_shader_flags.h"

void effect_draw_list_build(const DrawContext& ctx, const DrawBucket& bucket, bool first_copies,
                            SceneDrawList& list)
{
    bool first = true;
    for (const DrawItem* item : bucket) {
        Mat4 clip;
        mat4_multiply(clip, item->world, ctx.view_projection);
        if (!box_in_clip(item->bounds_centre, item->bounds_half, clip))
            continue;
        for (std::int32_t i = 0; i < item->primitive_count; ++i) {
            const ModelSection& section = item->primitives[i];
            const Vec3f centre{section.center[0], section.center[1], section.center[2]};
            const Vec3f half{section.half[0], section.half[1], section.half[2]};
            if (!box_in_clip(centre, half, clip))
                continue;
            SceneDraw draw =
                draw_command_start_opaque(*item, section, scene_program::kEffopt, false, kSceneFlagFog);
            draw.textures[0] = draw_stage0_slot(ctx, *item, section, true);
            draw.textures[1] = draw_slot(kSceneCopyTexture, 0, 0, 1);
            draw.textures[3] = draw_slot(draw_found(ctx.bump_texture), 0, 0);
            // The flag goes to the first draw that survives culling, not to the first item: if the
            // first item is culled and the next has three visible sections, they get 1, 0, 0.
            draw.grab_before = first && first_copies ? 1 : 0;
            first = false;
            effopt_block_write(ctx, *item, section, list, draw);
            // The list stores a copy, so the draw must be complete by now.
            list.records.push_back(draw);
        }
    }
}
