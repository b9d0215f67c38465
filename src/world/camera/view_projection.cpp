/*
 * Projects a world point through a ViewRecord to screen x, y and depth, summing each row in 64
 * bits, rounding it and then adding the translation.
 */
#include "world/camera/view_projection.h"

#include <limits>

namespace {

constexpr std::int64_t kNear = 6554;     // 0.1
constexpr std::int64_t kScaleX = 104509; // 1.5947
constexpr std::int64_t kScaleY = 134369; // 2.0503

std::int64_t view_row(const ViewRecord& v, int i, const fixed::Vec3& p)
{
    return fixed::round16(std::int64_t{v.m[i]} * p.x + std::int64_t{v.m[3 + i]} * p.y +
                          std::int64_t{v.m[6 + i]} * p.z) +
           v.t[i];
}

} // namespace

ScreenPoint view_project_point(const ViewRecord& v, const fixed::Vec3& p)
{
    ScreenPoint out;
    const std::int64_t z = view_row(v, 2, p);
    // An early return carries depth -1.0 and valid false; past this test z is never zero or
    // negative.
    if (z < kNear || z > std::numeric_limits<std::int32_t>::max()) {
        return out;
    }
    const std::int64_t x = fixed::saturate32(view_row(v, 0, p));
    const std::int64_t y = fixed::saturate32(view_row(v, 1, p));
    // At x = z = 65536 this gives 104509, beyond the 1.0 half-screen.
    out.x = fixed::div_round(x * kScaleX, z);
    out.y = fixed::div_round(y * kScaleY, z);
    out.depth = fixed::div_round((z - kNear) * fixed::kOne, z);
    out.valid = true;
    return out;
}
