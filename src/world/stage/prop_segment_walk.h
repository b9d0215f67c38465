#pragma once

// The broad phase of a segment against one prop: positions 15.0 apart along the
// segment, and whether one of them lies within a cell of the prop.

#include <cstdint>

#include "world/fixed/fixed_point.h"
#include "world/stage/stage_prop.h"

// The size of the cells props are sorted into, and of the walk's step: 15.0.
inline constexpr std::int32_t kPropCellSize = 983040;

struct PropSegmentWalk {
    fixed::Vec3 unit;
    fixed::Vec3 step;
    std::uint32_t steps = 0;
};

// A point's 15.0 cells each within one of the prop's cell.
bool prop_point_near(const StageProp& prop, const fixed::Vec3& p);
// The walk of start-end: its unit direction, the 15.0 step along it, the step count.
PropSegmentWalk prop_segment_walk(const fixed::Vec3& start, const fixed::Vec3& end);
// Whether a walked position from start is near the prop.
bool prop_walk_reaches(const StageProp& prop, const fixed::Vec3& start, const PropSegmentWalk& walk);
