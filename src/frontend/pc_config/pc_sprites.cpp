/*
 * Draws the PC screens' picture pieces by cutting rectangles out of textures and scaling them.
 * Both the stretched plates and the title are split into pieces that go through glyph_region_draw,
 * which rejects empty ones and turns a destination size into sprite scales.
 */
#include "frontend/pc_config/pc_sprites.h"

#include <algorithm>

#include "ui/sprites/ui_sprite.h"

void glyph_region_draw(Ui& ui, std::int32_t texture, std::int32_t layer, std::uint32_t colour,
                       std::uint32_t flags, const TexelRect& source, float x, float y, float w, float h)
{
    // Written as a negated test so that NaN sizes are rejected too; it also keeps the divisions by
    // source size below from dividing by zero.
    if (!(source.x0 < source.x1 && source.y0 < source.y1 && w > 0.0f && h > 0.0f))
        return;
    SpriteDraw sprite = ui_sprite(ui, texture);
    sprite.src_x0 = source.x0;
    sprite.src_y0 = source.y0;
    sprite.src_x1 = source.x1;
    sprite.src_y1 = source.y1;
    sprite.x = x;
    sprite.y = y;
    sprite.scale_x = w / (source.x1 - source.x0);
    sprite.scale_y = h / (source.y1 - source.y0);
    sprite.blend = layer;
    sprite.color = colour;
    sprite.flags |= flags;
    ui_draw_sprite(ui, sprite);
}

void ui_draw_sliced(Ui& ui, std::int32_t texture, std::int32_t layer, std::uint32_t colour,
                    std::uint32_t flags, float x, float y, std::int32_t width)
{
    const std::int32_t tw = ui_texture_width(ui, texture);
    const std::int32_t th = ui_texture_height(ui, texture);
    if (th <= 0)
        return;
    // A third at most leaves the middle some source texels. A 192 wide texture gets caps of 12, so
    // at width 300 its texels 12 to 180 are stretched over 276. Below twice the cap the middle
    // vanishes, but both caps are still drawn at full size, so the result is wider than asked.
    const std::int32_t cap = std::min(tw / 3, 12);
    const std::int32_t middle = std::max(width - 2 * cap, 0);
    const auto h = float(th);
    if (cap > 0)
        glyph_region_draw(ui, texture, layer, colour, flags, {0.0f, 0.0f, float(cap), h}, x, y, float(cap),
                          h);
    if (cap < tw - cap && middle > 0)
        glyph_region_draw(ui, texture, layer, colour, flags, {float(cap), 0.0f, float(tw - cap), h},
                          x + float(cap), y, float(middle), h);
    if (tw - cap < tw)
        glyph_region_draw(ui, texture, layer, colour, flags, {float(tw - cap), 0.0f, float(tw), h},
                          x + float(cap + middle), y, float(cap), h);
}

namespace {

struct TitlePiece {
    std::int32_t texture;
    TexelRect source; // x1 <= 0: the whole texture
    float x;
    float y;
    float scale_x;
};

// The second piece repeats a 16 texel strip: 16 x 9.5625 = 153 covers x 296 to 449. The patches
// end at 418 while the last two pieces start at 417, so pieces overlap and the array order is the
// order of drawing.
constexpr TitlePiece kTitlePieces[] = {
    {kTitlePlateTexture, {0, 0, 0, 0}, 0, 0, 1.0f},
    {kTitlePlateTexture, {604, 30, 620, 67}, 296, 30, 9.5625f},
    {kTitlePatchTexture, {481, 30, 502, 48}, 397, 30, 1.0f},
    {kTitlePatchTexture, {480, 48, 502, 57}, 396, 48, 1.0f},
    {kTitlePatchTexture, {478, 57, 502, 67}, 394, 57, 1.0f},
    {kTitlePlateTexture, {449, 30, 477, 48}, 417, 30, 1.0f},
    {kTitlePlateTexture, {449, 48, 473, 67}, 417, 48, 1.0f},
};

} // namespace

void pc_config_title_draw(Ui& ui, std::int32_t layer)
{
    for (const TitlePiece& piece : kTitlePieces) {
        TexelRect source = piece.source;
        if (source.x1 <= 0.0f)
            source = {0.0f, 0.0f, float(ui_texture_width(ui, piece.texture)),
                      float(ui_texture_height(ui, piece.texture))};
        // Only the width is scaled; heights stay at one texel per unit.
        glyph_region_draw(ui, piece.texture, layer, 0xFFFFFFFFu, 0, source, piece.x, piece.y,
                          (source.x1 - source.x0) * piece.scale_x, source.y1 - source.y0);
    }
}
