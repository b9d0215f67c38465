#pragma once

#include <cstdint>

// The versus area pick's rules, apart from the screen that shows them. Entry e (0..3)
// offers areas 2e and 2e + 1, entry 4 picks at random and entry 5 goes back; with three or
// four seats only entries 3 to 5 are offered, so such fights are in area 6 or 7.

inline constexpr std::int32_t kVsAreaRandomEntry = 4;
inline constexpr std::int32_t kVsAreaBackEntry = 5;

// The random source the random entry draws from: the C library's unseeded rand outside tests.
using VsAreaRandom = int (*)();

// The first entry offered to this many joined seats: 0 for up to two, 3 for more.
std::int32_t vs_area_first_entry(std::int32_t players);
// The area of an offered pair's entry and answer (0 the first area, 1 the second).
std::int32_t vs_area_of_entry(std::int32_t entry, std::int32_t variant);
// The random entry's area: 6 + rand() mod 2 for more than two seats, else rand() mod 8.
std::int32_t vs_area_random_pick(std::int32_t players, VsAreaRandom random);
// The random entry's next preview: with up to two seats drawn until it differs from the
// current one, with more switching between areas 6 and 7.
std::int32_t vs_area_next_preview(std::int32_t players, std::int32_t current, VsAreaRandom random);
// The highlighted answer's colour at a tick: F = |(tick mod 60) / 60 - 0.5| + 0.5, then
// ((trunc(F) << 16) | trunc(255 F) | (trunc(79 F) << 8)) - 0x15000 as a 32-bit word.
std::uint32_t vs_area_pulse_colour(std::uint32_t tick);
