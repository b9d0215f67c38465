#pragma once

#include <span>

#include "base/sprite_quad.h"
#include "render/texture_slot.h"

struct Renderer;

// Appends one record per sprite whose texture is untextured or loaded: a negative key draws
// white, a key past the table or on a slot that is not loaded is dropped.
void renderer_add_sprites(Renderer& renderer, std::span<const SpriteQuad> sprites,
                          std::span<const TextureSlot> textures);
// The frame's sprites from now on: the records are replaced by these.
void renderer_set_sprites(Renderer& renderer, std::span<const SpriteQuad> sprites,
                          std::span<const TextureSlot> textures);
