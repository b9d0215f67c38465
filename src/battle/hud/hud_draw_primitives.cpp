/*
 * Turns layout rows and loose sprites into sprite draws for the other HUD code. Each draw takes
 * what ui_sprite gives for the sprite id, overwrites its place, scale, blend and colour, and
 * passes it to ui_draw_sprite. Opacity travels in the top byte of the colour, so the sprite's own
 * alpha is set to 1. The table choice and the pulse read HudState and change nothing in it.
 */
#include "battle/hud/hud_draw_primitives.h"

#include <algorithm>
#include <cmath>

#include "battle/hud/battle_hud_state.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"

namespace hud {

namespace {

constexpr std::uint32_t kPrimitiveFlags = 4;
constexpr std::uint32_t kOpaque = 0xFF000000u;

std::uint32_t channel(std::uint32_t colour, int shift)
{
    return (colour >> shift) & 0xFFu;
}

} // namespace

const HudLayoutRow* hud_layout_table(const HudState& hud)
{
    // Values below 2 take the one-view rows, and 3 and above the four-view rows. The pointer leads
    // into hud.layout, to kHudLayoutRows rows, and lives as long as hud does.
    if (hud.view_layout < 2)
        return hud.layout.layout_1p.data();
    if (hud.view_layout == 2)
        return hud.layout.layout_2p.data();
    return hud.layout.layout_4p.data();
}

std::uint32_t hud_row_colour(const HudLayoutRow& row, std::uint32_t colour, bool use_colour, float alpha)
{
    std::uint32_t c = use_colour ? colour : row.color;
    if (alpha != 1.0f) {
        // NaN also gets here, since it differs from 1, and counts as 0 because converting NaN to
        // an integer is undefined. At alpha 0.5 a top byte of 255 becomes 127.
        const float a = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
        const std::uint32_t byte = std::uint32_t(float(channel(c, 24)) * a);
        c = (c & 0x00FFFFFFu) | (byte << 24);
    }
    return c;
}

void hud_draw_row(Ui& ui, const HudLayoutRow& row, std::uint32_t colour, bool use_colour, float w,
                  float alpha, float dx, float dy)
{
    if (row.sprite == -1 || w == 0.0f)
        return;
    const std::uint32_t c = hud_row_colour(row, colour, use_colour, alpha);
    SpriteDraw s = ui_sprite(ui, row.sprite);
    s.x = row.x + dx;
    s.y = row.y + dy;
    s.scale_x = w * row.scale_x;
    s.scale_y = row.scale_y;
    s.blend = row.blend;
    s.color = c;
    s.alpha = 1.0f;
    s.flags = kPrimitiveFlags;
    ui_draw_sprite(ui, s);
}

void hud_draw_row_grown(Ui& ui, const HudLayoutRow& row, float s)
{
    if (row.sprite == -1 || s == 0.0f)
        return;
    const float w = float(ui_texture_width(ui, row.sprite));
    const float h = float(ui_texture_height(ui, row.sprite));
    SpriteDraw d = ui_sprite(ui, row.sprite);
    // The place moves by half the size lost: at row scale 1 and s 0.5, a texture 64 wide moves by
    // 16 and covers 32, so its centre stays put.
    d.x = row.x + w * (1.0f - s) * 0.5f;
    d.y = row.y + h * (1.0f - s) * 0.5f;
    d.scale_x = row.scale_x * s;
    d.scale_y = row.scale_y * s;
    d.blend = row.blend;
    d.color = row.color;
    d.alpha = 1.0f;
    d.flags = kPrimitiveFlags;
    ui_draw_sprite(ui, d);
}

void hud_draw_texture(Ui& ui, std::int32_t sprite, std::int32_t blend, std::uint32_t colour,
                      std::uint32_t flags, float x, float y, float scale_x, float scale_y, float rotation)
{
    SpriteDraw d = ui_sprite(ui, sprite);
    d.x = x;
    d.y = y;
    d.scale_x = scale_x;
    d.scale_y = scale_y;
    d.angle = rotation;
    d.blend = blend;
    d.color = colour;
    d.alpha = 1.0f;
    d.flags = flags | kPrimitiveFlags;
    ui_draw_sprite(ui, d);
}

std::uint32_t hud_pulse_colour(const HudState& hud, std::int32_t period, std::uint32_t a, std::uint32_t b)
{
    float e = 0.0f;
    if (period > 0) {
        // The second modulo lifts a negative remainder into 0..period - 1: a count of -3 with
        // period 10 gives 7. A period of 0 or less skips this and leaves colour a.
        const std::int32_t t = ((hud.update_count % period) + period) % period;
        const float half = float(period) * 0.5f;
        // With period 10, t = 2 gives 0.4, t = 5 gives 1 and t = 8 gives 0.4 again.
        e = (float(t) < half ? float(t) : float(period - t)) / half;
    }
    std::uint32_t out = kOpaque;
    // Mixes the three low bytes one by one; the alpha bytes of a and b are ignored. From 64 to 128
    // at e 0.4 gives 89.6, cut to 89.
    for (int shift = 0; shift <= 16; shift += 8) {
        const float ca = float(channel(a, shift));
        const float cb = float(channel(b, shift));
        const float v = std::clamp(std::trunc(ca + (cb - ca) * e), 0.0f, 255.0f);
        out |= std::uint32_t(v) << shift;
    }
    return out;
}

} // namespace hud
