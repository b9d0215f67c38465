/*
 * Shortens common sprite calls for callers that hold a texture's place and look in one record, or
 * a layout row to be shifted. The record-based calls start from ui_sprite, which fills in the
 * texture's size, and end in ui_draw_sprite.
 */
#include "ui/sprites/ui_draw_helpers.h"

#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"

namespace {

void draw_texture(Ui& ui, float sx, float sy, float x, float y, const TextureAt& at)
{
    SpriteDraw sprite = ui_sprite(ui, at.texture);
    sprite.x = x;
    sprite.y = y;
    sprite.scale_x = sx;
    sprite.scale_y = sy;
    sprite.blend = at.blend;
    sprite.color = at.colour;
    sprite.alpha = at.alpha;
    sprite.flags |= at.flags;
    ui_draw_sprite(ui, sprite);
}

} // namespace

void ui_draw_sprite_at(Ui& ui, std::int32_t texture, std::int32_t blend, std::uint32_t colour,
                       std::uint32_t flags, float x, float y, float alpha)
{
    ui_draw_texture(ui, texture, x, y, blend, colour, alpha, flags);
}

void ui_draw_texture_at(Ui& ui, float sx, float sy, const TextureAt& at)
{
    if (at.texture < 0)
        return;
    draw_texture(ui, sx, sy, at.x, at.y, at);
}

void ui_draw_texture_scaled(Ui& ui, float sx, float sy, const TextureAt& at)
{
    if (at.texture < 0)
        return;
    const float w = float(ui_texture_width(ui, at.texture));
    const float h = float(ui_texture_height(ui, at.texture));
    // Shifts the corner by half of what the scaling removes: a texture 100 wide at x 10 with sx
    // 0.5 is drawn from 35 to 85, still about its centre at 60.
    draw_texture(ui, sx, sy, at.x + (1.0f - sx) * w / 2.0f, at.y + (1.0f - sy) * h / 2.0f, at);
}

void ui_draw_layout_sprite_offset(Ui& ui, float dx, float dy, LayoutSprite row)
{
    row.x += dx;
    row.y += dy;
    ui_draw_layout_sprite(ui, row);
}

std::int32_t ui_pointer_item_if_active(const Ui& ui, const SpriteRect* rects, std::int32_t count)
{
    if (!ui.pointer.moved && !ui.pointer.clicked)
        return -1;
    return ui_pointer_item(ui.pointer, rects, count);
}
