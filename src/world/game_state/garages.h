#pragma once

#include <cstdint>

// The garages: owned parts and builds. Its fields belong to the game-state code;
// the simulation only carries the record.
struct Garages {
    std::uint8_t bytes[6932];
};
static_assert(sizeof(Garages) == 6932);
