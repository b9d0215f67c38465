#pragma once

#include <cstdint>

// How a weapon's shot is drawn, by its shot-look number.
struct ShotLook {
    bool billboard = false;
    std::int32_t model = -1;
    std::int32_t quad = -1;
    bool flame = false;
    float scale = 1.0f;
    float flame_z = 0.0f;
    float flame_scale[3] = {1.0f, 1.0f, 1.0f};
    friend bool operator==(const ShotLook&, const ShotLook&) = default;
};
