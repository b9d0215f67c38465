#pragma once

#include <cstdint>

struct World;

// The first slot 0..5 whose fighter is present and driven by seat, else -1.
std::int32_t fighter_slot_of(const World& world, std::int32_t seat);
