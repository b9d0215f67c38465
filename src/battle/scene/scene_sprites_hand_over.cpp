/*
 * Shifts the scene's effect sprites by the renderer's frame offset, then queues them with their
 * textures.
 */
#include "battle/scene/scene_sprites_hand_over.h"

#include <cstdint>

#include "render/renderer.h"
#include "render/renderer_sprites.h"

namespace {

constexpr std::uint32_t kSpriteKeepsPlace = 1u << 4;

} // namespace

void scene_sprites_hand_over(Renderer& renderer, std::vector<SpriteQuad>& sprites,
                             const std::vector<TextureSlot>& textures)
{
    if (sprites.empty())
        return;
    // The shift is written into the caller's sprites, so a list must be refilled before it is
    // handed over again, or it moves twice.
    for (SpriteQuad& sprite : sprites) {
        // The top layer lies outside the screen adjust, as the renderer's own sprites do.
        if ((std::uint32_t(sprite.blend) & 0xFFFFu) == std::uint32_t(kSpriteTopLayer) ||
            (sprite.flags & kSpriteKeepsPlace) != 0)
            continue;
        sprite.x += float(renderer.frame_offset[0]);
        sprite.y += float(renderer.frame_offset[1]);
    }
    renderer_add_sprites(renderer, sprites, textures);
}
