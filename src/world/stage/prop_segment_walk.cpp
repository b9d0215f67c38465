/*
 * Finds out cheaply whether a segment passes near a prop by stepping along it and comparing 15.0
 * cells. prop_segment_walk works out direction, step and count without any prop, so one walk can
 * serve many; prop_walk_reaches then replays it from the same start for each prop.
 */
#include "world/stage/prop_segment_walk.h"

#include "world/fixed/int_ops.h"

namespace {

using fixed::Vec3;

// The largest 32-bit length gives 2147483647 / 983040 = 2184 steps, so longer segments are cut off
// there.
constexpr std::uint32_t kMaxSteps = 2184;

} // namespace

bool prop_point_near(const StageProp& prop, const Vec3& p)
{
    // Division rounds toward zero, so -14.0 and 14.0 both fall in cell 0.
    const std::int32_t c[3] = {p.x / kPropCellSize, p.y / kPropCellSize, p.z / kPropCellSize};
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
    const std::int64_t dx = fixed::wide_sub(end.x, start.x);
    const std::int64_t dy = fixed::wide_sub(end.y, start.y);
    const std::int64_t dz = fixed::wide_sub(end.z, start.z);
    const std::uint64_t l2 = fixed::wide_length_sq(dx, dy, dz);
    // A zero-length segment keeps steps at 0, so only its start is tested.
    if (l2 == 0) {
        return walk;
    }
    const bool narrow = dx == static_cast<std::int32_t>(dx) && dy == static_cast<std::int32_t>(dy) &&
                        dz == static_cast<std::int32_t>(dz);
    const Vec3 u = narrow ? fixed::normalise32(static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy),
                                               static_cast<std::int32_t>(dz))
                          : fixed::normalise(dx, dy, dz);
    walk.unit = u;
    walk.step = {fixed::round16_sat(std::int64_t{u.x} * kPropCellSize),
                 fixed::round16_sat(std::int64_t{u.y} * kPropCellSize),
                 fixed::round16_sat(std::int64_t{u.z} * kPropCellSize)};
    const std::uint64_t length = fixed::isqrt(l2);
    walk.steps = length > static_cast<std::uint64_t>(fixed::kInt32Max)
                     ? kMaxSteps
                     : static_cast<std::uint32_t>(length / kPropCellSize);
    return walk;
}

bool prop_walk_reaches(const StageProp& prop, const Vec3& start, const PropSegmentWalk& walk)
{
    Vec3 w = start;
    // Both ends of the count are included: a length of 40.0 gives 2 steps and tests 0, 15 and 30.
    for (std::uint32_t i = 0; i <= walk.steps; ++i) {
        if (prop_point_near(prop, w)) {
            return true;
        }
        w = {fixed::wrap_add(w.x, walk.step.x), fixed::wrap_add(w.y, walk.step.y),
             fixed::wrap_add(w.z, walk.step.z)};
    }
    return false;
}
