#include "world/stage/prop_segment_walk.h"

#include <algorithm>

#include "world/fixed/int_ops.h"

namespace {

using fixed::Vec3;

constexpr std::int32_t kCellSize = 983040; // 15.0
constexpr std::uint32_t kMaxSteps = 2184;
// Each step is 15 times a unit component that is off by under one, so a walked
// position drifts at most 15 per step from the exact line, and the last step ends at
// most half a unit past the segment's end.
constexpr std::int64_t kDriftPerStep = 16;

std::int64_t diff(std::int32_t a, std::int32_t b)
{
    return std::int64_t{a} - std::int64_t{b};
}

} // namespace

bool prop_point_near(const StageProp& prop, const Vec3& p)
{
    const std::int32_t c[3] = {p.x / kCellSize, p.y / kCellSize, p.z / kCellSize};
    for (int k = 0; k < 3; ++k) {
        const std::int64_t d = std::int64_t{c[k]} - prop.cell[k];
        if (d < -1 || d > 1) {
            return false;
        }
    }
    return true;
}

PropSegmentWalk prop_segment_walk(const Vec3& start, const Vec3& end)
{
    PropSegmentWalk walk;
    const std::int64_t dx = diff(end.x, start.x);
    const std::int64_t dy = diff(end.y, start.y);
    const std::int64_t dz = diff(end.z, start.z);
    const std::uint64_t l2 = static_cast<std::uint64_t>(dx * dx) + static_cast<std::uint64_t>(dy * dy) +
                             static_cast<std::uint64_t>(dz * dz);
    if (l2 == 0) {
        return walk;
    }
    const bool narrow = dx == static_cast<std::int32_t>(dx) && dy == static_cast<std::int32_t>(dy) &&
                        dz == static_cast<std::int32_t>(dz);
    const Vec3 u = narrow ? fixed::normalise32(static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy),
                                               static_cast<std::int32_t>(dz))
                          : fixed::normalise(dx, dy, dz);
    walk.unit = u;
    walk.step = {fixed::round16_sat(std::int64_t{u.x} * kCellSize),
                 fixed::round16_sat(std::int64_t{u.y} * kCellSize),
                 fixed::round16_sat(std::int64_t{u.z} * kCellSize)};
    const std::uint64_t length = fixed::isqrt(l2);
    walk.steps = length > static_cast<std::uint64_t>(fixed::kInt32Max)
                     ? kMaxSteps
                     : static_cast<std::uint32_t>(length / kCellSize);
    return walk;
}

bool prop_walk_reaches(const StageProp& prop, const Vec3& start, const PropSegmentWalk& walk)
{
    Vec3 w = start;
    for (std::uint32_t i = 0; i <= walk.steps; ++i) {
        if (prop_point_near(prop, w)) {
            return true;
        }
        w = {fixed::wrap_add(w.x, walk.step.x), fixed::wrap_add(w.y, walk.step.y),
             fixed::wrap_add(w.z, walk.step.z)};
    }
    return false;
}

PropSegmentCells prop_segment_cells(const Vec3& start, const Vec3& end)
{
    // The step count is the rounded length over 15.0, and the length is at most the
    // sum of the component magnitudes.
    const std::int64_t l1 = static_cast<std::int64_t>(fixed::magnitude(diff(end.x, start.x)) +
                                                      fixed::magnitude(diff(end.y, start.y)) +
                                                      fixed::magnitude(diff(end.z, start.z)));
    const std::int64_t margin = kDriftPerStep * (l1 / kCellSize + 1);
    const std::int32_t a[3] = {start.x, start.y, start.z};
    const std::int32_t b[3] = {end.x, end.y, end.z};
    PropSegmentCells cells;
    for (int k = 0; k < 3; ++k) {
        const std::int64_t lo = std::int64_t{std::min(a[k], b[k])} - margin;
        const std::int64_t hi = std::int64_t{std::max(a[k], b[k])} + margin;
        // Past the range the walk's 32-bit sums may wrap: nothing is ruled out.
        const bool open = lo < fixed::kInt32Min || hi > fixed::kInt32Max;
        cells.lo[k] = open ? INT32_MIN : static_cast<std::int32_t>(lo / kCellSize);
        cells.hi[k] = open ? INT32_MAX : static_cast<std::int32_t>(hi / kCellSize);
    }
    return cells;
}

bool prop_segment_clearly_apart(const StageProp& prop, const Vec3& start, const Vec3& end)
{
    return prop_segment_cells_apart(prop.cell, prop_segment_cells(start, end));
}
