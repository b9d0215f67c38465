#pragma once

#include <cstdint>

#include "battle/scene/draw_context.h"
#include "model/draw_item.h"
#include "render/scene_draw.h"

struct ModelSection;

// A stage texture index above this ends a primitive's stage list.
inline constexpr std::int32_t kLastStageTexture = 549;
// The scene texture that reflective and skinned draws sample beside their own.
inline constexpr std::int32_t kSceneReflectKey = 24;
// The renderer's copy of the scene colour.
inline constexpr std::int32_t kSceneCopyTexture = -3;

// What every scene draw of a primitive starts from: the item's mesh, the primitive's index
// range, all four slots texture 0 repeating and linear, no tint, no constants, main pass.
SceneDraw draw_command_start(const DrawItem& item, const ModelSection& section);
// The skinned, warp and effect draws' start: opaque, depth tested, stencil marked, culled
// by the primitive alone, with the program and its shader flags.
SceneDraw draw_command_start_opaque(const DrawItem& item, const ModelSection& section, std::uint8_t program,
                                    bool depth_write, std::uint32_t shader_flags);
// Texture 0 repeating both ways, linear: a slot nothing set.
TextureSlotKey draw_slot_default();
// A texture id as looked up, with texture 0 for none (any negative id).
std::int32_t draw_found(std::int32_t texture);
// A texture id with its address modes and filter.
TextureSlotKey draw_slot(std::int32_t texture, std::uint8_t address_u, std::uint8_t address_v,
                         std::uint8_t nearest = 0);
// The address modes of a texture stage's flags: bits 4 and 2 for u, 5 and 3 for v.
std::uint8_t draw_stage_address_u(std::uint32_t stage_flags);
std::uint8_t draw_stage_address_v(std::uint32_t stage_flags);
// Stage 0's slot of the skinned, warp and effect draws: for a texture index 0..549, texture
// -4 when draw flag bit 19 and minus_four, else the item's override, else the scene texture;
// the default slot otherwise.
TextureSlotKey draw_stage0_slot(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                                bool minus_four);
// Back-face culling unless draw flag bit 13 or the primitive's flag bit 11 says two-sided.
std::uint8_t draw_cull_of(std::uint32_t draw_flags, std::uint32_t primitive_flags);
