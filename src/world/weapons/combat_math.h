#pragma once

// Vector helpers the weapon passes share, all exact integer code.

#include <cstdint>

#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/fixed/vec3_ops.h"

namespace combat {

struct Wide3 {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t z = 0;
};

// The small helpers below sit in every shot's per-step path, so they are inline.
inline fixed::Vec3 to_vec(const std::int32_t (&v)[3])
{
    return {v[0], v[1], v[2]};
}

inline void store(std::int32_t (&out)[3], const fixed::Vec3& v)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// Raw 64-bit cross product and dot product of 16.16 vectors.
inline Wide3 cross(const fixed::Vec3& a, const fixed::Vec3& b)
{
    return {std::int64_t{a.y} * b.z - std::int64_t{a.z} * b.y,
            std::int64_t{a.z} * b.x - std::int64_t{a.x} * b.z,
            std::int64_t{a.x} * b.y - std::int64_t{a.y} * b.x};
}

inline std::int64_t dot(const fixed::Vec3& a, const fixed::Vec3& b)
{
    return std::int64_t{a.x} * b.x + std::int64_t{a.y} * b.y + std::int64_t{a.z} * b.z;
}

inline std::uint64_t length_sq(const fixed::Vec3& v)
{
    return fixed::wide_length_sq(v.x, v.y, v.z);
}

// Length from isqrt, clamped to the int32 range.
std::int32_t length(const fixed::Vec3& v);
fixed::Vec3 unit(const Wide3& v);
// The unit vector of a point difference: normalisation without the first down-shift.
fixed::Vec3 unit_of_difference(const fixed::Vec3& d);
// d x m / |d| per component, d and |d|^2 scaled up together as the normalisation does.
fixed::Vec3 difference_times(const fixed::Vec3& d, std::int64_t m);
// v x s per component, round16 and saturated.
inline fixed::Vec3 scale(const fixed::Vec3& v, std::int64_t s)
{
    return {fixed::round16_sat(v.x * s), fixed::round16_sat(v.y * s), fixed::round16_sat(v.z * s)};
}

inline bool is_zero(const fixed::Vec3& v)
{
    return v.x == 0 && v.y == 0 && v.z == 0;
}

// v scaled to length m by the shared pre-shift: (c << s) x m / isqrt(|v|^2 << 2s).
fixed::Vec3 scale_to_length(const fixed::Vec3& v, std::int64_t m);
// The frame rebuilt along a direction d: right = (d.z, 0, -d.x), up = d x right, forward = d.
void frame_along(const fixed::Vec3& d, fixed::Vec3& right, fixed::Vec3& up, fixed::Vec3& forward);

} // namespace combat
