#pragma once

#include <cstdint>

namespace hud {

// One placed row of a HUD layout table; the initial values are what the reader gives a
// key that is absent or does not parse.
struct HudLayoutRow {
    std::int32_t sprite = -1;
    float x = 0.0f;
    float y = 0.0f;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    std::int32_t blend = 257;
    std::uint32_t color = 0;
    float world_x = 0.0f;
    float world_y = 0.0f;
    float world_yaw = 0.0f;

    friend bool operator==(const HudLayoutRow&, const HudLayoutRow&) = default;
};

// A place of HudLayout that no table has filled: every field zero.
inline constexpr HudLayoutRow kEmptyHudLayoutRow{0, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0.0f, 0.0f, 0.0f};

} // namespace hud
