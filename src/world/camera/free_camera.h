#pragma once

#include <cstdint>

// The viewer's free camera, moved only by steps without a fight.
struct FreeCamera {
    static constexpr std::int32_t kPitchLimit = 0x3FC00000;

    std::int32_t x;
    std::int32_t y;
    std::int32_t z;
    std::int32_t yaw; // a 32-bit angle, stored signed like the rest of the record
    std::int32_t pitch;
};
static_assert(sizeof(FreeCamera) == 20);
