#include "ui/ui_sprite.h"

#include "ui/ui.h"

namespace {

const TextureSize* texture_size(const Ui& ui, std::int32_t texture)
{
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
    // The renderer's record takes no source rectangle, layer, colour or flags yet: it gets
    // the texture, the place and the scale, and the requests keep the rest.
    SpriteDraw draw;
    draw.texture = sprite.key - kSpriteKeyBase;
    draw.x = sprite.x;
    draw.y = sprite.y;
    draw.scale_x = sprite.scale_x;
    draw.scale_y = sprite.scale_y;
    draw.alpha = sprite.alpha;
    ui.sprites.push_back(draw);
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
