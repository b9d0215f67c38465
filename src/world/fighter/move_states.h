#pragma once

#include <cstdint>

// The move state of a fighter that is out of the fight.
inline constexpr std::int32_t kOutState = 10;
