#pragma once

// Tables of the fixed-point kit, generated offline by gen/gen_fixed_tables.py so that
// no libm result ever reaches the simulation.

#include <array>
#include <cstdint>

// Entry i = round(sin(i pi / 2048) 2^30), i = 0..1024: one quarter turn in 2.30.
extern const std::array<std::int32_t, 1025> kSineTable;
// Entry i = round(atan(i / 1024) 2^31 / pi), i = 0..1024, as a 32-bit angle.
extern const std::array<std::int32_t, 1025> kAtanTable;
// Entry i = floor(2048 sqrt(i + 1)) + 1: starting points of isqrt that are never below the root.
extern const std::array<std::uint32_t, 1024> kSqrtSeedTable;
