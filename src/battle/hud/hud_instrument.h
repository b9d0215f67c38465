#pragma once

#include <array>
#include <cstdint>

namespace hud {

// One cockpit instrument for the scene's cockpit pass.
struct HudInstrument {
    std::int32_t id = 0;
    std::array<float, 16> matrix{};
    std::uint32_t colour = 0;
    float value = -1.0f; // -1 when not used
};

} // namespace hud
