#pragma once

#include <cstdint>

#include "ui/sprite_request.h"

struct Ui;

// The default request for global texture `texture`: the whole texture at (0, 0), scale 1,
// layer 257, white, flags 4; key -2 when the texture is not in the list.
SpriteRequest ui_sprite(const Ui& ui, std::int32_t texture);
// Queues a request for this frame; a request with key -2 is dropped.
void ui_draw_sprite(Ui& ui, const SpriteRequest& sprite);
// A global texture's size truncated to whole texels; 0 out of range.
std::int32_t ui_texture_width(const Ui& ui, std::int32_t texture);
std::int32_t ui_texture_height(const Ui& ui, std::int32_t texture);
