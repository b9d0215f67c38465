#pragma once

#include <cstdint>

#include "world/world.h"

// What each crate kind is worth: money in New Yen, repair in tenths of the maximum
// durability, ammunition in tenths of one magazine.
inline constexpr std::int32_t kMoneyCrateValues[4] = {100, 500, 1000, 10000};
inline constexpr std::int32_t kRepairCrateTenths[3] = {1, 3, 5};
inline constexpr std::int32_t kAmmoCrateTenths[3] = {3, 5, 10};

// Turns the crates the fighter picked up in this step's move into money, repair or
// ammunition, with their events; clears the picked entries.
void fighter_collect_items(World& world, int slot);
