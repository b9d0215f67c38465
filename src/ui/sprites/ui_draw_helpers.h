#pragma once

#include <cstdint>

#include "ui/layouts/layout_sprite.h"
#include "ui/pointer/sprite_rect.h"

struct Ui;

// A texture with its place and look, for ui_draw_texture_at and ui_draw_texture_scaled.
struct TextureAt {
    std::int32_t texture = -1;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t blend = 257;
    std::uint32_t colour = 0xFFFFFFFFu;
    float alpha = 1.0f;
    std::uint32_t flags = 0; // added to the default flag 4
};

// Each draws nothing for a texture below 0.
void ui_draw_sprite_at(Ui& ui, std::int32_t texture, std::int32_t blend, std::uint32_t colour,
                       std::uint32_t flags, float x, float y, float alpha);
void ui_draw_texture_at(Ui& ui, float sx, float sy, const TextureAt& at);
// Scaled about the centre the texture has when drawn unscaled at (x, y).
void ui_draw_texture_scaled(Ui& ui, float sx, float sy, const TextureAt& at);
void ui_draw_layout_sprite_offset(Ui& ui, float dx, float dy, LayoutSprite row);
// The item under the pointer, only when the pointer moved or clicked this update; else -1.
std::int32_t ui_pointer_item_if_active(const Ui& ui, const SpriteRect* rects, std::int32_t count);
