#pragma once

#include <array>
#include <cstdint>

namespace hud {

// One textured panel quad placed in 3D in front of the cockpit camera.
struct HudQuad {
    std::array<float, 16> matrix{};
    std::int32_t texture = -1; // renderer texture handle
    std::uint32_t colour = 0;
};

} // namespace hud
