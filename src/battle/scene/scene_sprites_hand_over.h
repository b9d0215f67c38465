#pragma once

#include <vector>

#include "base/sprite_quad.h"
#include "render/texture_slot.h"

struct Renderer;

// Adds the frame's effect sprites to the renderer's sprite list, after the menus' and the
// HUD's: each sprite not on the top layer (draw code 0x7fff) and with flag bit 4 clear moves by the
// renderer's 2D offset first. Only what the scene adds is handed over, so nothing the menus
// queued is taken twice.
void scene_sprites_hand_over(Renderer& renderer, std::vector<SpriteQuad>& sprites,
                             const std::vector<TextureSlot>& textures);
