/*
 * Turns sprite quads into records on the renderer's batcher. The texture's handle and pixel size
 * are copied from its slot at the time of the call, so a later change to the slot table doesn't
 * reach records already made.
 */
#include "render/renderer_sprites.h"

#include <memory>

#include "render/renderer.h"
#include "render/sprite_batcher.h"

void renderer_add_sprites(Renderer& renderer, std::span<const SpriteQuad> sprites,
                          std::span<const TextureSlot> textures)
{
    std::unique_ptr<SpriteBatcher>& batcher = renderer.sprites;
    if (!batcher)
        batcher = std::make_unique<SpriteBatcher>();
    for (const SpriteQuad& quad : sprites) {
        SpriteRecord record;
        record.quad = quad;
        // With 3 slots, keys 0 to 2 are looked up and 3 is dropped; a negative key leaves the
        // record's texture fields at their defaults.
        if (quad.key >= 0) {
            if (std::size_t(quad.key) >= textures.size() || textures[std::size_t(quad.key)].handle == -1)
                continue;
            const TextureSlot& slot = textures[std::size_t(quad.key)];
            record.texture = slot.handle;
            record.tex_px_w = slot.width;
            record.tex_px_h = slot.height;
        }
        batcher->records.push_back(record);
    }
}

void renderer_set_sprites(Renderer& renderer, std::span<const SpriteQuad> sprites,
                          std::span<const TextureSlot> textures)
{
    // Without a batcher there is nothing to clear; renderer_add_sprites makes one, even for no
    // sprites.
    if (renderer.sprites)
        renderer.sprites->records.clear();
    renderer_add_sprites(renderer, sprites, textures);
}
