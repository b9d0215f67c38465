#pragma once

// The draws that step the World's random index through the program's random table.
// The simulation takes no other random source, so every draw is part of the state
// that replays and world-state hashes check.

#include <cstdint>

#include "tables/rand_table.h"

// Points every draw at the program's table (loaded once by the game tables); until
// then, or with null, every draw gives 0. The table must outlive the draws.
void rand_draws_use_table(const RandTable* table);

// index = (index + 1) mod 2047, then the table value there. An index outside 0..2046
// (only a damaged World can hold one) is brought into range first.
std::int32_t rand_table_next(std::int32_t& index);
// (bound x next) >> 15: a random fraction of bound, the table holding fractions of 32768.
std::int32_t rand_table_scaled(std::int32_t& index, std::int32_t bound);
// factor x next / 32768 rounded half away from zero, saturated.
std::int32_t rand_table_scaled_rounded(std::int32_t& index, std::int32_t factor);
