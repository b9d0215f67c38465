#pragma once

// The 15.0 cells a segment's prop walk can reach: a cheap test that rules a prop out
// before its walk.

#include <cstdint>

#include "world/fixed/fixed_point.h"
#include "world/stage/prop_segment_walk.h"
#include "world/stage/stage_prop.h"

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
