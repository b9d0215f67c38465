#pragma once

#include <cstdint>

#include "world/fixed/fixed_point.h"
#include "world/stage/stage_events.h"
#include "world/stage/stage_state.h"

// An event at a point, as the combat passes push them.
inline void stage_event_add(StageState& stage, std::uint8_t kind, const fixed::Vec3& position, std::int32_t a,
                            std::int32_t b, std::int32_t c)
{
    stage_event_add(stage, kind, position.x, position.y, position.z, a, b, c);
}
