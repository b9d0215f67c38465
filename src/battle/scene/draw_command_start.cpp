/*
 * Builds the common part of a primitive's draw command and picks its texture slot and culling. The
 * opaque start extends the plain one with fixed state and push words, so a caller has only the
 * remaining slots and constants to fill. Texture choice goes through the context's lookup, with a
 * missing texture turned into texture 0.
 */
#include "battle/scene/draw_command_start.h"

#include <algorithm>

#include "battle/scene/draw_push_words.h"
#include "packs/cooked_model_set.h"

namespace {

constexpr std::uint32_t kStartTwoSidedDrawFlag = 1u << 13;
constexpr std::uint32_t kStartTwoSidedPrimitiveFlag = 1u << 11;
constexpr std::uint32_t kStartSecondImageFlag = 1u << 19;
constexpr std::int32_t kStartSecondImage = -4;

std::uint32_t start_index_of(std::int32_t triangles)
{
    // Three indices per triangle: first triangle 4 with count 2 becomes first index 12 and index
    // count 6.
    return std::uint32_t(std::max(triangles, 0)) * 3u;
}

} // namespace

std::int32_t draw_found(std::int32_t texture)
{
    return texture < 0 ? 0 : texture;
}

TextureSlotKey draw_slot_default()
{
    return TextureSlotKey{0, 1, 1, 0};
}

TextureSlotKey draw_slot(std::int32_t texture, std::uint8_t address_u, std::uint8_t address_v,
                         std::uint8_t nearest)
{
    return TextureSlotKey{texture, address_u, address_v, nearest};
}

SceneDraw draw_command_start(const DrawItem& item, const ModelSection& section)
{
    SceneDraw draw;
    draw.mesh = item.mesh;
    // A negative range draws nothing rather than wrapping into a huge one.
    if (section.first_triangle >= 0 && section.triangle_count > 0) {
        draw.first = start_index_of(section.first_triangle);
        draw.count = start_index_of(section.triangle_count);
    }
    draw.textures.fill(draw_slot_default());
    return draw;
}

std::uint8_t draw_stage_address_u(std::uint32_t stage_flags)
{
    // Bit 4 wins when both bits are set: 0x14 gives 1, 0x4 gives 2 and neither gives 0.
    return (stage_flags & 0x10u) != 0 ? 1 : (stage_flags & 0x4u) != 0 ? 2 : 0;
}

std::uint8_t draw_stage_address_v(std::uint32_t stage_flags)
{
    return (stage_flags & 0x20u) != 0 ? 1 : (stage_flags & 0x8u) != 0 ? 2 : 0;
}

TextureSlotKey draw_stage0_slot(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                                bool minus_four)
{
    // The range test is on the primitive's own index, before texture_base is added.
    const std::int32_t index = section.tex[0];
    if (index < 0 || index > kLastStageTexture)
        return draw_slot_default();
    const std::uint32_t flags = std::uint32_t(section.layer[0]);
    std::int32_t texture = 0;
    // The order matters: the second image beats the override, and an override is used as a texture
    // id directly, without the base or a lookup. Otherwise index 10 with base 100 looks up key
    // 110.
    if (minus_four && (item.draw_flags & kStartSecondImageFlag) != 0)
        texture = kStartSecondImage;
    else if (item.texture_override >= 0)
        texture = item.texture_override;
    else
        texture = draw_found(draw_context_texture(ctx, index + item.texture_base));
    return draw_slot(texture, draw_stage_address_u(flags), draw_stage_address_v(flags));
}

std::uint8_t draw_cull_of(std::uint32_t draw_flags, std::uint32_t primitive_flags)
{
    // Either flag alone turns culling off.
    return (draw_flags & kStartTwoSidedDrawFlag) == 0 && (primitive_flags & kStartTwoSidedPrimitiveFlag) == 0
               ? 1
               : 0;
}

SceneDraw draw_command_start_opaque(const DrawItem& item, const ModelSection& section, std::uint8_t program,
                                    bool depth_write, std::uint32_t shader_flags)
{
    SceneDraw draw = draw_command_start(item, section);
    draw.program = program;
    draw.blend = 0;
    draw.depth_test = 1;
    draw.depth_write = depth_write ? 1 : 0;
    draw.stencil = 1;
    // Passing 0 for the draw flags keeps the item's two-sided bit from having any effect here.
    draw.cull = draw_cull_of(0, section.flags);
    DrawPushWords words;
    words.shader_flags = shader_flags;
    // Rewrites the whole push block, so tint returns to -1 and stage modes to 0; set those words
    // afterwards.
    draw_push_words_write(draw, words);
    return draw;
}
