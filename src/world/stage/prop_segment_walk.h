#pragma once

// The broad phase of a segment against one prop: positions 15.0 apart along the
// segment, and whether one of them lies within a cell of the prop.

#include <cstdint>

#include "world/fixed/fixed_point.h"
#include "world/stage/stage_prop.h"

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

// The 15.0 cells a walk of start-end can visit, per axis, from the segment's box grown
// by the walk's rounding; an axis whose grown box leaves the 32-bit range spans them all.
struct PropSegmentCells {
    std::int32_t lo[3] = {};
    std::int32_t hi[3] = {};
};

PropSegmentCells prop_segment_cells(const fixed::Vec3& start, const fixed::Vec3& end);

// Whether no cell of the walk is near a prop in the given cell on one axis, so that no
// walked position is near it. Inline: shots test every prop with it.
inline bool prop_segment_cells_apart(const std::int32_t (&cell)[3], const PropSegmentCells& cells)
{
    // The axes are walked apart, so one axis whose cells miss the prop's settles it.
    for (int k = 0; k < 3; ++k) {
        const std::int64_t c = cell[k];
        if (cells.lo[k] > c + 1 || cells.hi[k] < c - 1) {
            return true;
        }
    }
    return false;
}

// The same from the segment: a cheap sufficient test that no walked position of
// start-end is near the prop; false when it cannot tell.
bool prop_segment_clearly_apart(const StageProp& prop, const fixed::Vec3& start, const fixed::Vec3& end);
