#pragma once

#include <array>
#include <cstdint>

// The four built-in point sets (a to d) that place machines by class at some places.
inline constexpr int kStandClassPointSets = 4;
inline constexpr int kStandMachineClasses = 21;

// Point set `set` at machine class `machine_class`; (0, 0, 0) outside 0..20 or 0..3.
std::array<float, 3> stand_class_point(std::int32_t set, std::int32_t machine_class);
