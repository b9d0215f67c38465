#pragma once

#include <cstdint>

// A stage start point in 16.16 with the heading a fighter starts at there.
struct BattleEntryPoint {
    std::int32_t position[3];
    std::uint32_t heading; // 32-bit angle
};
