#pragma once

#include <vector>

#include "base/sprite_quad.h"
#include "render/texture_slot.h"

struct FxState;
struct ScreenSpriteView;

// Appends the effects' screen sprites to a frame's sprite list, fitted to the whole screen
// (no view) or to one split view, and points the list's texture entries 293, 320 and 547 at
// the effects' textures, growing the list to 548 entries when it is shorter. A split view
// gets only the overlay rows, and only when it is the overlay seat's.
void screen_sprites_hand_over(const FxState& fx, std::vector<SpriteQuad>& sprites,
                              std::vector<TextureSlot>& textures, const ScreenSpriteView* view);
