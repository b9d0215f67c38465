#pragma once

#include <cstdint>

#include "world/fighter/fighter_slot.h"

struct BattleData;
struct StageState;

// Jump thrust, gravity, air turning, air control and drag on the velocity.
void fighter_air_step(FighterSlot& fighter, std::int64_t step);
// Integrates the velocity, push and impulses into the position against the stage;
// decides whether the fighter stands. The stage block may be absent.
void fighter_move(FighterSlot& fighter, const BattleData& data, StageState* stage);
