/*
 * Builds a look-at frame from unit axes and takes points through it into view space or onto the
 * screen. look_at_frame makes forward unit first, then crosses up with it for the side axis, and
 * crosses it with the side for the upright one. Both point functions add t to a frame_row result,
 * so they rely on the m layout that look_at_frame writes.
 */
#include "world/camera/look_at_frame.h"

#include <limits>

#include "world/weapons/combat_math.h"

namespace {

constexpr std::int64_t kViewNearDepth = 6554; // 0.1

std::int64_t frame_row(const ViewFrame& v, int r, const fixed::Vec3& p)
{
    return fixed::round16(std::int64_t{v.m[r]} * p.x + std::int64_t{v.m[r + 3]} * p.y +
                          std::int64_t{v.m[r + 6]} * p.z);
}

} // namespace

ViewFrame look_at_frame(const fixed::Vec3& eye, const fixed::Vec3& target, const fixed::Vec3& up)
{
    const fixed::Vec3 f = combat::unit_of_difference(fixed::vec_sub(target, eye));
    const fixed::Vec3 s = combat::unit(combat::cross(up, f));
    const fixed::Vec3 u = combat::unit(combat::cross(f, s));
    ViewFrame v;
    const fixed::Vec3 axes[3] = {s, u, f};
    for (int a = 0; a < 3; ++a) {
        v.m[a] = axes[a].x;
        v.m[a + 3] = axes[a].y;
        v.m[a + 6] = axes[a].z;
        v.t[a] = fixed::saturate32(-fixed::round16(combat::dot(axes[a], eye)));
    }
    return v;
}

fixed::Vec3 view_transform_point(const ViewFrame& v, const fixed::Vec3& p)
{
    return {fixed::saturate32(frame_row(v, 0, p) + v.t[0]), fixed::saturate32(frame_row(v, 1, p) + v.t[1]),
            fixed::saturate32(frame_row(v, 2, p) + v.t[2])};
}

ViewProjection view_project_point(const ViewFrame& v, const fixed::Vec3& p)
{
    ViewProjection out;
    const std::int64_t cz = frame_row(v, 2, p) + v.t[2];
    // Tested before any saturation, so a depth beyond 32 bits is invalid rather than clamped, and
    // the divisor below is at least 6554.
    if (cz < kViewNearDepth || cz > std::numeric_limits<std::int32_t>::max()) {
        return out;
    }
    const std::int64_t cx = fixed::saturate32(frame_row(v, 0, p) + v.t[0]);
    const std::int64_t cy = fixed::saturate32(frame_row(v, 1, p) + v.t[1]);
    out.x = fixed::div_round(cx * kScreenX, cz);
    out.y = fixed::div_round(cy * kScreenY, cz);
    // Zero at the near plane and rising towards 1.0: cz = 65536 gives 58982, about 0.9.
    out.depth = fixed::div_round((cz - kViewNearDepth) * fixed::kOne, cz);
    out.valid = true;
    return out;
}
