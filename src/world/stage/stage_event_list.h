#pragma once

#include <cstdint>

#include "world/fixed/fixed_point.h"
#include "world/stage/stage_state.h"

// Pushes a zeroed event (d = e = 0); dropped without report when 64 are held.
void stage_event_add(StageState& stage, std::uint8_t kind, const fixed::Vec3& position, std::int32_t a,
                     std::int32_t b, std::int32_t c);
void stage_set_hit_ticks(StageState& stage, std::int32_t ticks);
void stage_set_shake_ticks(StageState& stage, std::int32_t ticks);
