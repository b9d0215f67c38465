/*
 * Turns queued quads back into the position and scale a screen asked for, picks out those of one
 * texture, and seeds the sheet sizes.
 */
#include "ui/support/seen_sprite.h"

#include "story/sheet_image.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/texture_keys.h"

namespace ui_test {

SeenSprite seen_sprite(const SpriteQuad& quad)
{
    SeenSprite s;
    s.key = quad.key;
    const float span_x = quad.src_x1 - quad.src_x0;
    const float span_y = quad.src_y1 - quad.src_y0;
    // An empty source span gives scale 0 instead of a division by zero.
    s.scale_x = span_x != 0.0f ? quad.w / span_x : 0.0f;
    s.scale_y = span_y != 0.0f ? quad.h / span_y : 0.0f;
    s.x = quad.x;
    s.y = quad.y;
    if ((quad.flags & kSpriteCentred) != 0) {
        const bool on_source = (quad.flags & kSpriteCentreOnSource) != 0;
        // Undoes the centring by adding back half the drawn size, of the source part or of the
        // whole sheet. A sheet 64 wide at scale 2 with quad.x 36 gives 100.
        s.x += on_source ? quad.w * 0.5f : quad.sheet_w * s.scale_x * 0.5f;
        s.y += on_source ? quad.h * 0.5f : quad.sheet_h * s.scale_y * 0.5f;
    }
    s.src_x0 = quad.src_x0;
    s.angle = quad.angle;
    s.blend = quad.blend;
    s.color = quad.color;
    s.flags = quad.flags;
    return s;
}

std::vector<SeenSprite> seen_sprites_of(const Ui& ui, std::int32_t texture)
{
    std::vector<SeenSprite> out;
    for (const SpriteQuad& quad : ui.draw_list) {
        if (quad.key == kSpriteKeyBase + texture)
            out.push_back(seen_sprite(quad));
    }
    return out;
}

void seed_texture_sizes(Ui& ui, std::size_t count, float w, float h)
{
    SheetImage image;
    image.rect = {0.0f, 0.0f, w, h};
    ui.sheets.images.assign(count, image);
}

} // namespace ui_test
