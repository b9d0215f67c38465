/*
 * Turns a global texture index into a sprite request and a finished request into a quad for the
 * renderer. A screen takes the default request from ui_sprite, adjusts its place, scale or colour,
 * and hands it to ui_draw_sprite, which appends to both ui.requests and ui.sprites. Indices are
 * checked against ui.texture_sizes, so one outside that list gives a request that is dropped on
 * drawing.
 */
#include "ui/ui_sprite.h"

#include "ui/ui.h"

namespace {

const TextureSize* texture_size(const Ui& ui, std::int32_t texture)
{
    // The sign is tested first because the cast would turn a negative index into a huge one.
    if (texture < 0 || std::size_t(texture) >= ui.texture_sizes.size())
        return nullptr;
    return &ui.texture_sizes[std::size_t(texture)];
}

} // namespace

SpriteRequest ui_sprite(const Ui& ui, std::int32_t texture)
{
    SpriteRequest sprite;
    const TextureSize* size = texture_size(ui, texture);
    if (size == nullptr)
        return sprite;
    sprite.key = kSpriteKeyBase + texture;
    sprite.src_x1 = size->width;
    sprite.src_y1 = size->height;
    sprite.sheet_w = size->width;
    sprite.sheet_h = size->height;
    return sprite;
}

void ui_draw_sprite(Ui& ui, const SpriteRequest& sprite)
{
    if (sprite.key == kSpriteKeyMissing)
        return;
    ui.requests.push_back(sprite);
    // The request's place and size as the renderer takes them; pulsing, the overlay raise and
    // the split-screen view come with the rest of the menu drawing.
    const float half_w = (sprite.src_x1 - sprite.src_x0) * sprite.scale_x * 0.5f;
    const float half_h = (sprite.src_y1 - sprite.src_y0) * sprite.scale_y * 0.5f;
    SpriteQuad quad;
    quad.key = sprite.key;
    quad.src_x0 = sprite.src_x0;
    quad.src_y0 = sprite.src_y0;
    quad.src_x1 = sprite.src_x1;
    quad.src_y1 = sprite.src_y1;
    quad.sheet_w = sprite.sheet_w;
    quad.sheet_h = sprite.sheet_h;
    quad.x = sprite.x;
    quad.y = sprite.y;
    if ((sprite.flags & 0x8) != 0) {
        // Bit 0x8 puts the middle of the picture at x, y; bit 0x4 then picks which size is halved.
        // With a 64 wide source on a 128 wide sheet at scale 1, x moves back 32 with 0x4 set and
        // 64 without.
        quad.x -= (sprite.flags & 0x4) != 0 ? half_w : sprite.sheet_w * sprite.scale_x * 0.5f;
        quad.y -= (sprite.flags & 0x4) != 0 ? half_h : sprite.sheet_h * sprite.scale_y * 0.5f;
    }
    quad.w = (sprite.src_x1 - sprite.src_x0) * sprite.scale_x;
    quad.h = (sprite.src_y1 - sprite.src_y0) * sprite.scale_y;
    quad.color = sprite.color;
    quad.alpha = sprite.alpha;
    quad.blend = sprite.blend;
    quad.centre_x = sprite.pivot_x + half_w;
    quad.centre_y = sprite.pivot_y + half_h;
    quad.angle = sprite.angle;
    quad.flags = sprite.flags;
    ui.sprites.push_back(quad);
}

std::int32_t ui_texture_width(const Ui& ui, std::int32_t texture)
{
    const TextureSize* size = texture_size(ui, texture);
    return size == nullptr ? 0 : std::int32_t(size->width);
}

std::int32_t ui_texture_height(const Ui& ui, std::int32_t texture)
{
    const TextureSize* size = texture_size(ui, texture);
    return size == nullptr ? 0 : std::int32_t(size->height);
}
