#pragma once

#include <cstdint>

namespace hud {

// One message of a fighter's readout, on a line or waiting in its queue.
struct HudReadoutLine {
    std::int32_t id = -1; // -1: empty
    std::int32_t value = 0;
    float timer = 0.0f; // steps left on the line

    friend bool operator==(const HudReadoutLine&, const HudReadoutLine&) = default;
};

} // namespace hud
