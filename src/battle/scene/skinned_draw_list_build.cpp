/*
 * Makes one skinned draw command for each primitive of a bucket's fighter items, in item order.
 * The reflection texture is looked up once for the whole bucket, and the constant block is written
 * once per item.
 */
#include "battle/scene/skinned_draw_list_build.h"

#include "battle/scene/constant_blocks.h"
#include "battle/scene/draw_command_start.h"
#include "battle/scene/scene_programs.h"
#include "packs/cooked_model_set.h"
#include "render/scene_draw_list.h"
#include "render/scene_shader_flags.h"

namespace {

constexpr std::uint32_t kSkinnedShaderFlags = kSceneFlagFog | kSceneFlagVertexColour;

} // namespace

void skinned_draw_list_build(const DrawContext& ctx, const DrawBucket& bucket, SceneDrawList& list)
{
    if (bucket.empty())
        return;
    const TextureSlotKey reflect = draw_slot(draw_found(draw_context_texture(ctx, kSceneReflectKey)), 1, 1);
    // Lives for this one call, so terms kept from one item can serve the next and none carry over
    // to another view.
    SkinnedViewTerms terms;
    for (const DrawItem* item : bucket) {
        // The block reads the item only: written for its first primitive, copied for the rest.
        SceneDraw written;
        for (std::int32_t i = 0; i < item->primitive_count; ++i) {
            const ModelSection& section = item->primitives[i];
            SceneDraw draw =
                draw_command_start_opaque(*item, section, scene_program::kSkinned, true, kSkinnedShaderFlags);
            draw.textures[0] = draw_stage0_slot(ctx, *item, section, true);
            draw.textures[1] = reflect;
            if (i > 0)
                constant_block_repeat(list, written, draw);
            else
                skinned_block_write(ctx, *item, section, list, draw, terms);
            // Kept after the block is set, so the next primitive copies from a command that
            // already has it.
            written = draw;
            list.records.push_back(draw);
        }
    }
}
