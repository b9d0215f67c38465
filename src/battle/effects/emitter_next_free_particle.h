#pragma once

#include <cstdint>

struct Emitter;

// Moves next_particle on by one, then on past live slots, at most once round the ring of
// 112, and returns the slot reached (the caller stores it).
std::int32_t emitter_next_free_particle(Emitter& emitter);
