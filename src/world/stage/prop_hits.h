#pragma once

#include <cstdint>

#include "world/stage/stage_state.h"

// A shot hit a prop: the points it gives; broke tells whether it came apart.
std::int32_t stage_prop_shot(StageState& stage, std::int32_t prop, bool& broke);
// A laser beam crossed a prop.
void stage_prop_blast(StageState& stage, std::int32_t prop);
