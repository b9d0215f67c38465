#pragma once

#include <cstddef>
#include <cstdint>

// Where a plain record's step inputs lie.
struct FightRecordSteps {
    bool found = false;
    std::uint32_t count = 0; // S
    std::uint32_t width = 0; // W, bytes per input
    std::size_t offset = 0;  // P, of the first input
};
