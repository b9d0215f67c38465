#pragma once

#include <cstdint>
#include <vector>

#include "base/sprite_quad.h"
#include "ui/ui.h"

namespace ui_test {

// A queued quad read back as the request a screen made: its position before centring and
// its scale, so that screen tests state what the screen asked for.
struct SeenSprite {
    std::int32_t key = 0;
    float x = 0.0f;
    float y = 0.0f;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    float src_x0 = 0.0f;
    float angle = 0.0f;
    std::int32_t blend = 0;
    std::uint32_t color = 0;
    std::uint32_t flags = 0;
};

SeenSprite seen_sprite(const SpriteQuad& quad);

// The queued sprites of one global texture, in drawing order.
std::vector<SeenSprite> seen_sprites_of(const Ui& ui, std::int32_t texture);

// Gives every global texture below count the same size, as the sheets would.
void seed_texture_sizes(Ui& ui, std::size_t count, float w, float h);

} // namespace ui_test
