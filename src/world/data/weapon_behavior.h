#pragma once

#include <cstdint>

// The values of a weapon row's behavior field that the simulation tells apart.
namespace weapon_behavior {

inline constexpr std::int32_t kGuided = 1; // shots that follow their lock
inline constexpr std::int32_t kLaser = 5;
inline constexpr std::int32_t kMelee = 6;

} // namespace weapon_behavior
