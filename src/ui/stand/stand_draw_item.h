#pragma once

#include <array>
#include <cstdint>

struct SceneFighter;

// One machine to draw on the stand: whole, spread out as parts, or one part at a part place.
struct StandDrawItem {
    const SceneFighter* machine = nullptr; // null: skipped
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float yaw = 0.0f;         // radians
    std::int32_t spread = -1; // -1 whole; 6 spread by spread_b, other values by spread_a
    std::array<bool, 6> mask = {};
    std::int32_t fit_row = -1; // a part_places row: drawn as one part
    float scale = 1.0f;
};
