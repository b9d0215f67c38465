#pragma once

#include <cstdint>

// What a weapon's hit shows, by its impact-look number.
struct ImpactFx {
    float scale = 1.0f; // sprite scale
    std::int32_t effect_set = -1;
    bool mark = false; // a scorch mark too
    friend bool operator==(const ImpactFx&, const ImpactFx&) = default;
};
