#pragma once

#include <cstdint>

#include "world/world.h"

// The per-step battle-state pass: cues, demo focus, letterbox, entrants, returns.
void world_battle_bookkeeping(World& world);
// The front end has shown the scene text of this sequence number.
void world_ack_scene_text(World& world, std::int32_t sequence);
