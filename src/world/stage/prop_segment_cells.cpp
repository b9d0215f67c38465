#include "world/stage/prop_segment_cells.h"

#include <algorithm>

#include "world/fixed/int_ops.h"

namespace {

using fixed::Vec3;

// Each step is 15 times a unit component that is off by under one, so a walked
// position drifts at most 15 per step from the exact line, and the last step ends at
// most half a unit past the segment's end.
constexpr std::int64_t kDriftPerStep = 16;

} // namespace

PropSegmentCells prop_segment_cells(const Vec3& start, const Vec3& end)
{
    // The step count is the rounded length over 15.0, and the length is at most the
    // sum of the component magnitudes.
    const std::int64_t l1 = static_cast<std::int64_t>(fixed::magnitude(fixed::wide_sub(end.x, start.x)) +
                                                      fixed::magnitude(fixed::wide_sub(end.y, start.y)) +
                                                      fixed::magnitude(fixed::wide_sub(end.z, start.z)));
    const std::int64_t margin = kDriftPerStep * (l1 / kPropCellSize + 1);
    const std::int32_t a[3] = {start.x, start.y, start.z};
    const std::int32_t b[3] = {end.x, end.y, end.z};
    PropSegmentCells cells;
    for (int k = 0; k < 3; ++k) {
        const std::int64_t lo = std::int64_t{std::min(a[k], b[k])} - margin;
        const std::int64_t hi = std::int64_t{std::max(a[k], b[k])} + margin;
        // Past the range the walk's 32-bit sums may wrap: nothing is ruled out.
        const bool open = lo < fixed::kInt32Min || hi > fixed::kInt32Max;
        cells.lo[k] = open ? INT32_MIN : static_cast<std::int32_t>(lo / kPropCellSize);
        cells.hi[k] = open ? INT32_MAX : static_cast<std::int32_t>(hi / kPropCellSize);
    }
    return cells;
}

bool prop_segment_clearly_apart(const StageProp& prop, const Vec3& start, const Vec3& end)
{
    return prop_segment_cells_apart(prop.cell, prop_segment_cells(start, end));
}
