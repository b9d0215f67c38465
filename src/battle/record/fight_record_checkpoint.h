#pragma once

#include <cstdint>

// A simulation hash a fight record keeps for the World after one step.
struct FightRecordCheckpoint {
    std::uint32_t step = 0; // 0-based step index
    std::uint64_t hash = 0;
};
