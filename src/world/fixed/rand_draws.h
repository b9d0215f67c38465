#pragma once

// The draws that step the World's random index through the fight's random table
// (BattleData::rand_table). The simulation takes no other random source, so every
// draw is part of the state that replays and world-state hashes check.

#include <cstdint>

#include "world/fixed/rand_table.h"

// index = (index + 1) mod 2047, then the table value there. An index outside 0..2046
// (only a damaged World can hold one) is brought into range first.
std::int32_t rand_table_next(const RandTable& table, std::int32_t& index);
// (bound x next) >> 15: a random fraction of bound, the table holding fractions of 32768.
std::int32_t rand_table_scaled(const RandTable& table, std::int32_t& index, std::int32_t bound);
// factor x next / 32768 rounded half away from zero, saturated.
std::int32_t rand_table_scaled_rounded(const RandTable& table, std::int32_t& index, std::int32_t factor);

// The largest draw of the random table.
inline constexpr std::int32_t kRandMax = 32767;
