#pragma once

#include <cstdint>

// The per-fighter model records of a fight, found by loadout id. The pose code adds
// what it needs after the id.
struct FighterModel {
    std::int32_t id = -1;
};
