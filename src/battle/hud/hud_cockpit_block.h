#pragma once

#include <array>
#include <vector>

#include "battle/hud/hud_instrument.h"
#include "battle/hud/hud_quad.h"

namespace hud {

inline constexpr int kFirstInstrumentId = 1245;
inline constexpr int kInstrumentParams = 21; // ids 1245..1265

// What the HUD hands the scene's cockpit pass: emptied and refilled every frame; the
// instrument parameters are set at battle start.
struct HudCockpitBlock {
    bool cockpit_quads_on = false;
    std::vector<HudInstrument> cockpit_instruments;
    std::vector<HudQuad> cockpit_quads;
    std::array<std::array<float, 2>, kInstrumentParams> instrument_params{};
};

} // namespace hud
