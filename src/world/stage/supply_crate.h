/*
 * Describes one dropped crate in 40 bytes, three of which lie back to back in StageState.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// One supply crate dropped by the craft.
struct SupplyCrate {
    std::int32_t position[3];
    std::int32_t release_delay;
    std::int32_t life;
    std::int32_t state;
    std::int32_t kind;
    std::int32_t spin;
    std::uint8_t intact;
    // Bytes 33 to 38; the reserved byte after them completes the 40.
    std::uint8_t taken[6];
    std::uint8_t reserved_39;
};
static_assert(sizeof(SupplyCrate) == 40);
static_assert(offsetof(SupplyCrate, kind) == 24);
static_assert(offsetof(SupplyCrate, intact) == 32);
static_assert(offsetof(SupplyCrate, taken) == 33);
