#pragma once

#include <cstdint>
#include <vector>

#include "world/data/muzzle_entry.h"

// The per-fighter model records of a fight, found by loadout id. The pose code adds
// what it needs after the id.
struct FighterModel {
    std::int32_t id = -1;
    std::vector<MuzzleEntry> muzzles[4] = {}; // per weapon slot 0..3
};
