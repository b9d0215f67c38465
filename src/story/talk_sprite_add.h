#pragma once

#include <cstdint>
#include <vector>

#include "base/sprite_quad.h"
#include "story/sheet_image.h"

// Appends sheet image image_id at (x, y), one texel a screen pixel; nothing for an id
// outside the images or an image without a slot.
void talk_sprite_add(std::vector<SpriteQuad>& draws, const std::vector<SheetImage>& images,
                     std::int32_t image_id, std::int32_t order, std::uint32_t colour,
                     std::int32_t slot_offset, float x, float y, float alpha);
