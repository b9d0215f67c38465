#pragma once

#include <cstdint>

#include "world/camera/view_frame.h"
#include "world/fixed/fixed_point.h"

// The 16.16 look-at of the HUD sway: right = normalise(up x d) and up = normalise(d x
// right) from the raw difference d = target - eye, forward = normalise(d), each through
// fixed_normalize, then the eye's translation along the three axes. Integer only; every
// rounding is part of the result. (The lock-on and sight passes keep look_at_frame,
// which normalises the forward axis first: the two differ by a unit now and then.)
ViewFrame fixed_look_at(const fixed::Vec3& eye, const fixed::Vec3& target, const fixed::Vec3& up);

// A 16.16 unit vector along v, given g = v.v > 0: a seed-table square root refined by
// Newton steps and rounded to nearest, each component divided by it with rounding.
void fixed_normalize(const std::int64_t v[3], std::uint64_t g, std::int32_t out[3]);
