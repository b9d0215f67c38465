#pragma once

#include <cstdint>

// Blink state of a fighter's lock warning.
struct LockWarning {
    std::int32_t timer = 9; // steps of the current phase
    std::uint8_t on = 0;
    std::uint8_t reserved_5[3] = {};
};
static_assert(sizeof(LockWarning) == 8);
