#pragma once

#include <cstdint>

#include "world/stage/stage_state.h"

struct BattleCollisionGrid;

// One step of props, supply craft, crates, hit flash and shake; draws from the random index.
void stage_events_tick(StageState& stage, std::int32_t& random, std::int32_t step,
                       const BattleCollisionGrid* grid);
