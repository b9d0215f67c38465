#pragma once

#include <cstdint>
#include <vector>

#include "model/draw_item.h"

struct FxState;
struct ModelObject;

namespace hud {
struct HudCockpitBlock;
}

// The HUD's cockpit instruments and panel quads as cockpit-layer draw items in the view's own
// space. Instrument 1245 is widened on screens wider than 4:3. An instrument's value, when it
// has one, becomes the x scale of its model's second part.
void cockpit_instruments_draw(FxState& fx, const hud::HudCockpitBlock& block, const ModelObject& quad,
                              std::int32_t quad_mesh, std::vector<DrawItem>& items, float aspect);
