#pragma once

#include <cstdint>

#include "frontend/pc_config/texel_rect.h"

struct Ui;

// The PC screens' picture pieces.
inline constexpr std::int32_t kButtonPlateTexture = 2108; // 2109 lit; 192 x 40 used
inline constexpr std::int32_t kReadoutBoxTexture = 3708;
inline constexpr std::int32_t kTitlePlateTexture = 2519;
inline constexpr std::int32_t kTitlePatchTexture = 2106;

// Draws the source rectangle of a texture into the w x h rectangle at (x, y); nothing for
// an empty source or destination. flags are added to the sprite's default flags.
void glyph_region_draw(Ui& ui, std::int32_t texture, std::int32_t layer, std::uint32_t colour,
                       std::uint32_t flags, const TexelRect& source, float x, float y, float w, float h);
// A texture stretched across to width with its end caps (a third of it, at most 12) kept.
void ui_draw_sliced(Ui& ui, std::int32_t texture, std::int32_t layer, std::uint32_t colour,
                    std::uint32_t flags, float x, float y, std::int32_t width);
// The PC CONFIG title plate.
void pc_config_title_draw(Ui& ui, std::int32_t layer);
