#pragma once

#include "model/mat4.h"

struct FighterSlot;
struct World;

namespace hud {

struct HudState;

// The cockpit's turn about y by the fighter's three view angles.
Mat4 hud_cockpit_turn(const FighterSlot& fighter);

// Fighter slot draw_view's cockpit instruments and their cell parameters, in cockpit view
// with one view.
void hud_build_cockpit_quads(HudState& hud, const World& world);

} // namespace hud
