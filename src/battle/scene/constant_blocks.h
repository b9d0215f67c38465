#pragma once

#include <array>
#include <cstdint>

#include "battle/scene/draw_context.h"
#include "battle/scene/skinned_view_terms.h"
#include "model/draw_item.h"

struct ModelSection;
struct SceneDraw;
struct SceneDrawList;

// The per-draw constant blocks of the scene programs. Every block is 32-bit little-endian
// floats (words where said) written in the order listed beside each writer, matrices as 16
// column-major floats and vectors as 4 floats, so 16-byte aligned rows for the shaders; the
// rest of a block is zero. "Light" is the normalised negated light direction; MVP is
// world, then view, then projection.
inline constexpr std::uint32_t kFfMeshBlockSize = 288;
inline constexpr std::uint32_t kFogBlockSize = 144;
inline constexpr std::uint32_t kCockpitBlockSize = 80;
inline constexpr std::uint32_t kPointBlockSize = 304;
inline constexpr std::uint32_t kBumpBlockSize = 240;
inline constexpr std::uint32_t kReflectBlockSize = 192;
inline constexpr std::uint32_t kSeabumpBlockSize = 96;
inline constexpr std::uint32_t kSkinnedBlockSize = 1552;
inline constexpr std::uint32_t kShadowBlockSize = 1312;
inline constexpr std::uint32_t kRainbowBlockSize = 160;
inline constexpr std::uint32_t kEffoptBlockSize = 336;
inline constexpr std::uint32_t kOpticalBlockSize = 1472;
inline constexpr int kBlockBoneMatrices = 18;

// Each writer fills its block, appends it to list's arena and stores offset and size in draw.
// section is the primitive being drawn (read by the ff_mesh and effopt blocks only).

// Programs 0 and 11: world; view; projection; (direction xyz, diffuse red); (diffuse rgb, 0);
// (ambient rgb, 1); (1, 1, 1, 1); section colour (r, g, b, 1); section shade.
void ff_mesh_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                         SceneDrawList& list, SceneDraw& draw);
// Program 1: MVP; world; 1 / point height scale, 0, 1, 0.5.
void fog_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                     SceneDrawList& list, SceneDraw& draw);
// Program 17: MVP; 0, 1, effect words 0 and 1 (raw).
void cockpit_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                         SceneDrawList& list, SceneDraw& draw);
// Programs 2-5: MVP; world; (0, 0.5, 1, 1); (light, 0); (diffuse rgb, 1); (ambient rgb, 1);
// the three chosen point lights' (x, y, z, 1); (their three ranges, 1 / point height scale);
// their three colours (rgb / 255, 0).
void point_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                       SceneDrawList& list, SceneDraw& draw);
// Program 6: MVP; inverse world; world; (0.001, 0.5, 0, 1); (light turned by the inverse
// world, normalised, 0.25); (eye, 0).
void bump_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                      SceneDrawList& list, SceneDraw& draw);
// Program 7: MVP; world x view; (light, 0); (diffuse rgb, 1); (ambient rgb, 1); (1, 0, 5, 0.5).
void reflect_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                         SceneDrawList& list, SceneDraw& draw);
// Program 8: MVP; 0.05 (cos 3t, -sin 3t, sin 3t, cos 3t).
void seabump_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                         SceneDrawList& list, SceneDraw& draw);
// Program 9: projection; world x view; 18 identity bones; view; inverse of (heading about y)
// x view; (light turned by the view, normalised, 0); (nearest point light range, 0, 0.5, 1);
// (diffuse rgb, 1); (ambient rgb, 1); (nearest light position, 1); (lamp position, 1);
// (lamp direction, 1); (nearest light colour rgb / 255, 0); (lamp colour, 0).
void skinned_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                         SceneDrawList& list, SceneDraw& draw);
// The same block with the view's terms taken from terms (filled on first use; the caller keeps
// it for one context only).
void skinned_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                         SceneDrawList& list, SceneDraw& draw, SkinnedViewTerms& terms);
// Program 10: view projection; world; 18 identity bones; (0.5, 50, 0, 1); (light direction
// normalised, not negated, 0).
void shadow_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                        SceneDrawList& list, SceneDraw& draw);
// Program 15: MVP; (light, 0); (diffuse rgb, 1); (ambient rgb, 1); (1, 0, effect word 1 raw,
// 0.5); (w - 0.6666, w, w + 0.6666, 2) with w effect word 2; effect word 0 clamped to 0..1.
void rainbow_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                         SceneDrawList& list, SceneDraw& draw);
// Program 16: MVP; inverse world; world; (0.5, 0.2, 0, 1); (half view width, -half view
// height, half view height, 0); section colour (rgb / 255, 1); (light turned by the inverse
// world, normalised, times diffuse red, 0); (effect words 0-2 taken into model space, word 3);
// (word 3 + 4, 1, 0.25, 0); (view x, y, 0, 0); (eye, 0); 0, 0, 0, effect word 4 (raw).
void effopt_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                        SceneDrawList& list, SceneDraw& draw);
// Program 14: projection; view; world; 18 identity bones; (0.5, strength, 0, 1); (half rect
// width, -half rect height, half rect height, 0); (diffuse rgb, 1); (light, 1); the item's
// warp sphere; (radius + 4, 1, 0.25, 0); (rect x, y, 0, 0); (ambient rgb, 1).
void optical_block_write(const DrawContext& ctx, const DrawItem& item, const std::array<float, 4>& rect,
                         float strength, SceneDrawList& list, SceneDraw& draw);

// A copy of from's block for to, in a place of its own in the arena: for draws whose block
// would be written with the same bytes (further primitives of one item).
void constant_block_repeat(SceneDrawList& list, const SceneDraw& from, SceneDraw& to);
