/*
 * Turns a bucket's items into scene draws: items, then their primitives, are culled in clip space,
 * and each primitive left becomes one record. The item's draw flags, the primitive's flags and the
 * pass number together settle depth, cull, blend, texture stages and program. The program is
 * chosen after the stages are bound because some programs replace a texture. Push words and
 * constant block are written before the record is copied into the list.
 */
#include "battle/scene/part_draw_list_build.h"

#include "battle/scene/constant_blocks.h"
#include "battle/scene/draw_command_start.h"
#include "battle/scene/draw_push_words.h"
#include "battle/scene/scene_programs.h"
#include "battle/scene/view_culling.h"
#include "packs/cooked_model_set.h"
#include "render/scene_draw_list.h"
#include "render/scene_shader_flags.h"

namespace {

constexpr std::uint32_t part_bit(int n)
{
    return 1u << n;
}

constexpr std::int32_t kPartCockpitPass = 11;
constexpr std::uint32_t kPartNoDepthWriteFlags = part_bit(1) | part_bit(7) | part_bit(15);
constexpr std::uint32_t kPartAlphaFlags = part_bit(1) | part_bit(7);

struct PartLightChoice {
    bool lit = false;
    std::uint32_t variant = 1; // of the last textured stage
};

bool part_has(std::uint32_t flags, int n)
{
    return (flags & part_bit(n)) != 0;
}

// Steps of one primitive's draw: states, blend, textures and program, then its block.
void part_primitive_draw(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                         SceneDrawList& list)
{
    const std::uint32_t f = item.draw_flags;
    const std::uint32_t p = section.flags;
    const std::int32_t pass = ctx.pass_kind;
    SceneDraw draw = draw_command_start(item, section);
    DrawPushWords words;

    draw.depth_test = pass != kPartCockpitPass ? 1 : 0;
    draw.cull = draw_cull_of(f, p);
    words.tint = part_has(f, 5) ? item.tint : -1;

    PartLightChoice choice;
    // Pass 9 is lit only on request, by item flag 16. Elsewhere light is the default, and
    // primitive flag 8, item flag 13 or the cockpit pass turns it off.
    choice.lit =
        pass == 9 ? part_has(f, 16) : !part_has(p, 8) && pass != kPartCockpitPass && !part_has(f, 13);
    if ((pass == 2 || pass == 8) && !part_has(f, 25))
        words.shader_flags |= kSceneFlagFog;
    if (choice.lit)
        words.shader_flags |= kSceneFlagLit;
    if (part_has(p, 6) && !part_has(f, 27))
        words.shader_flags |= kSceneFlagHighlight;

    const bool no_depth_write =
        (f & kPartNoDepthWriteFlags) != 0 || part_has(p, 9) || part_has(f, 4) || pass == 1 || pass == 9;
    draw.depth_write = 0;
    // The order of the branches is their priority. An item with flags 10 and 1 takes the cutout
    // branch with blend 0, and flag 1 then only costs it the depth write.
    if (part_has(f, 10) || part_has(p, 14)) {
        words.shader_flags |= kSceneFlagCutout | kSceneFlagVertexColour | kSceneFlagAlphaTest;
        draw.blend = 0;
        draw.depth_write = no_depth_write ? 0 : 1;
    } else if (part_has(f, 18)) {
        draw.blend = 0;
        draw.depth_write = no_depth_write ? 0 : 1;
    } else {
        words.shader_flags |= kSceneFlagVertexColour | kSceneFlagAlphaTest;
        if ((f & kPartAlphaFlags) != 0) {
            draw.blend = 1;
        } else if (part_has(f, 15) || part_has(p, 9)) {
            draw.blend = 2;
        } else if (part_has(f, 4)) {
            draw.blend = 1;
        } else {
            draw.blend = 1;
            // The branches above have already taken flags 1, 7, 15 and 4 and primitive flag 9, so
            // only the pass can still stop the depth write.
            draw.depth_write = pass == 1 || pass == 9 ? 0 : 1;
        }
    }
    // Has to follow the branches, since it overrides the depth write they chose.
    if (pass == kPartCockpitPass) {
        draw.depth_write = 0;
        draw.after_focus = 1;
    }

    bool first_untextured = true;
    // Each stage puts its mode in one byte of stage_modes, stage 0 lowest. An index above
    // kLastStageTexture ends the list, while a negative one is a stage without a texture and the
    // loop goes on.
    for (int k = 0; k < 4; ++k) {
        const std::int32_t index = section.tex[k];
        if (index > kLastStageTexture)
            break;
        const std::uint32_t stage = std::uint32_t(section.layer[k]);
        std::uint32_t mode = 0;
        if (index < 0) {
            if (part_has(f, 5)) {
                // Only the first untextured stage of a flag 5 item gets a mode other than 0.
                mode = first_untextured ? (part_has(p, 9) ? 3u : 15u) : 0u;
                first_untextured = false;
            }
        } else {
            std::int32_t texture = 0;
            // Stage 0 alone can have its texture replaced, and flag 19 goes before the item's
            // override. Later stages look up their index counted from texture_base.
            if (k == 0 && part_has(f, 19))
                texture = -4;
            else if (k == 0 && item.texture_override >= 0)
                texture = item.texture_override;
            else
                texture = draw_found(draw_context_texture(ctx, index + item.texture_base));
            draw.textures[std::size_t(k)] =
                draw_slot(texture, draw_stage_address_u(stage), draw_stage_address_v(stage));
            const bool alpha = part_has(stage, 6) && !part_has(f, 18);
            // With layer bits 0 and 6 set and item flags 18 and 6 clear, stage 0 gets 1 + 1 + 4 =
            // 6 and a later stage 1 + 1 + 8 = 10. Flag 6 drops the 4 or 8, yet variant still
            // becomes 0.
            mode = 1 + (stage & 1u) + (alpha && !part_has(f, 6) ? (k == 0 ? 4u : 8u) : 0u);
            choice.variant = alpha ? 0 : 1;
        }
        words.stage_modes |= mode << (8 * k);
    }

    // Placed after the stage loop because it replaces what the loop bound to slots 0 and 1; the
    // stage modes stay as they were.
    if (part_has(f, 22)) {
        draw.textures[0] = draw_slot(draw_found(ctx.reflect_texture_a), 1, 1);
        draw.textures[1] = draw_slot(draw_found(ctx.reflect_texture_b), 1, 1);
    }

    const bool textured = section.tex[0] >= 0;
    const std::uint32_t stage0 = std::uint32_t(section.layer[0]);
    const std::uint32_t stage1 = std::uint32_t(section.layer[1]);
    std::uint8_t program = scene_program::kFog;
    // The first match wins and kFog remains when none does. The cockpit test leads, so no surface
    // flag can bring another program into that pass.
    if (pass == kPartCockpitPass) {
        program = textured ? scene_program::kCockpit : scene_program::kFfMesh;
    } else if (part_has(stage0, 1) && textured && section.tex[1] >= 0) {
        program = scene_program::kBump;
        draw.textures[3] = draw_slot(draw_found(ctx.bump_texture), 0, 0);
    } else if (part_has(f, 20)) {
        program = scene_program::kRainbow;
        draw.textures[0] = draw_slot(draw_found(ctx.rainbow_texture), draw_stage_address_u(stage0), 1);
    } else if (part_has(f, 24)) {
        draw.textures[1] = draw_slot(draw_found(draw_context_texture(ctx, kSceneReflectKey)), 1, 1);
        program = scene_program::kReflect;
    } else if (part_has(stage1, 7)) {
        program = scene_program::kReflect;
    } else if (part_has(p, 11)) {
        program = scene_program::kSeabump;
    } else if (part_has(f, 21)) {
        program = scene_program::kFfMesh;
    } else if (ctx.point_lights_on != 0 && pass == 2 && textured && !part_has(f, 5)) {
        // Four consecutive programs from kPoint: lit adds 0 and unlit adds 2, then the variant
        // adds 0 or 1. Unlit with variant 1 is kPoint + 3.
        program = std::uint8_t(scene_program::kPoint + (choice.lit ? 0 : 2) + choice.variant);
    } else if (choice.lit || part_has(f, 9)) {
        program = scene_program::kFfMesh;
    }
    draw.program = program;
    draw_push_words_write(draw, words);

    switch (program) {
    case scene_program::kFfMesh:
        ff_mesh_block_write(ctx, item, section, list, draw);
        break;
    case scene_program::kFog:
        fog_block_write(ctx, item, section, list, draw);
        break;
    case scene_program::kBump:
        bump_block_write(ctx, item, section, list, draw);
        break;
    case scene_program::kReflect:
        reflect_block_write(ctx, item, section, list, draw);
        break;
    case scene_program::kSeabump:
        seabump_block_write(ctx, item, section, list, draw);
        break;
    case scene_program::kRainbow:
        rainbow_block_write(ctx, item, section, list, draw);
        break;
    case scene_program::kCockpit:
        cockpit_block_write(ctx, item, section, list, draw);
        break;
    // The point programs have no case label of their own and all arrive here.
    default:
        point_block_write(ctx, item, section, list, draw);
        break;
    }
    list.records.push_back(draw);
}

} // namespace

void part_draw_list_build(const DrawContext& ctx, const DrawBucket& bucket, SceneDrawList& list)
{
    for (const DrawItem* item : bucket) {
        if (part_has(item->draw_flags, 23))
            continue;
        Mat4 clip;
        // One matrix serves the item's box and its primitives' boxes, so both must be given in the
        // item's model space. The item test comes first and spares the primitive tests of an item
        // out of view.
        mat4_multiply(clip, item->world, ctx.view_projection);
        if (!box_in_clip(item->bounds_centre, item->bounds_half, clip))
            continue;
        for (std::int32_t i = 0; i < item->primitive_count; ++i) {
            const ModelSection& section = item->primitives[i];
            const Vec3f centre{section.center[0], section.center[1], section.center[2]};
            const Vec3f half{section.half[0], section.half[1], section.half[2]};
            if (box_in_clip(centre, half, clip))
                part_primitive_draw(ctx, *item, section, list);
        }
    }
}
