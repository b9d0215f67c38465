/*
 * Poses straight limbs by geometry instead of by recorded rotations. The root frame is first aimed
 * so that its x axis points at the target, and a two-bone limb is then bent with the law of
 * cosines. Intermediate sums are 64-bit, and results are rounded and saturated to 16.16.
 */
#include "world/pose/limb_solvers.h"

#include <limits>

#include "world/fixed/frame_math.h"
#include "world/fixed/int_ops.h"

namespace {

using fixed::kInt32Max;
using fixed::kOne;

using fixed::wrap_add64;

std::int32_t dot(const std::int32_t* axis, const std::int32_t* d)
{
    return fixed::round16_sat(
        wrap_add64(wrap_add64(std::int64_t{axis[0]} * d[0], std::int64_t{axis[1]} * d[1]),
                   std::int64_t{axis[2]} * d[2]));
}

// out = round16(p a + q b) per component.
void mix(std::int64_t p, const std::int32_t* a, std::int64_t q, const std::int32_t* b, std::int32_t* out)
{
    for (int i = 0; i < 3; ++i) {
        out[i] = fixed::round16_sat(wrap_add64(p * a[i], q * b[i]));
    }
}

std::int32_t clamped_root(std::uint64_t v)
{
    const std::uint64_t r = fixed::isqrt(v);
    return static_cast<std::int32_t>(r > static_cast<std::uint64_t>(kInt32Max) ? kInt32Max : r);
}

std::int64_t round_down_4096(std::int64_t v)
{
    // Divides by 4096 to the nearest whole number with halves away from zero, alike for both
    // signs: 6144 gives 2 and -6144 gives -2. A bare shift would round negative values
    // differently.
    return v >= 0 ? (v + 2048) >> 12 : -((2048 - v) >> 12);
}

} // namespace

FixedFrame frame_aim_at(const fixed::Vec3& t, const FixedFrame& p, std::int32_t& distance)
{
    const std::int32_t d[3] = {fixed::wrap_sub(t.x, p.origin[0]), fixed::wrap_sub(t.y, p.origin[1]),
                               fixed::wrap_sub(t.z, p.origin[2])};
    // The offset is measured along the frame's own axes, so the two turns below can be worked out
    // locally.
    const std::int64_t lx = dot(p.x_axis, d);
    const std::int64_t ly = dot(p.y_axis, d);
    const std::int64_t lz = dot(p.z_axis, d);
    // A square can reach 2^62, so the sum of three fits an unsigned 64-bit value but not a signed
    // one.
    const std::uint64_t g = static_cast<std::uint64_t>(lx * lx) + static_cast<std::uint64_t>(ly * ly);
    const std::uint64_t n = g + static_cast<std::uint64_t>(lz * lz);
    if (n == 0) {
        distance = 0;
        return p;
    }
    distance = clamped_root(n);

    std::int64_t cos_a = kOne;
    std::int64_t sin_a = 0;
    // A target on the z axis has no direction in the x-y plane, so the first turn is left at zero.
    if (g != 0) {
        const fixed::Vec3 u = unit_by_square_sum(lx, ly, 0);
        cos_a = u.x;
        sin_a = u.y;
    }
    const std::int64_t s = clamped_root(g);
    const fixed::Vec3 v = unit_by_square_sum(s, lz, 0);
    const std::int64_t cos_b = v.x;
    const std::int64_t sin_b = v.y;

    // u is the x axis after the first turn; the second turn tilts it towards z. A local offset of
    // (3, 0, 4) gives distance 5 and a new x axis of 0.6 x + 0.8 z, while y stays in the old x-y
    // plane.
    std::int32_t u[3];
    mix(cos_a, p.x_axis, sin_a, p.y_axis, u);
    FixedFrame out = p;
    mix(cos_b, u, sin_b, p.z_axis, out.x_axis);
    mix(-sin_a, p.x_axis, cos_a, p.y_axis, out.y_axis);
    mix(-sin_b, u, cos_b, p.z_axis, out.z_axis);
    return out;
}

void triangle_angle(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t& cosine, std::int32_t& sine)
{
    // By the law of cosines d / e is the cosine. With three sides of 1.0, d is 2^32 and e is 2^33,
    // so the cosine is 32768 and the sine comes out as 56756.
    const std::int64_t d = std::int64_t{a} * a + std::int64_t{b} * b - std::int64_t{c} * c;
    const std::int64_t e = 2 * std::int64_t{a} * b;
    // This also catches a side of zero, where e is 0, so the divisions below have a positive
    // divisor.
    if ((d > 0 ? d : 0) >= e) {
        cosine = kOne;
        sine = 0;
        return;
    }
    if (d <= -e) {
        cosine = -kOne;
        sine = 0;
        return;
    }
    cosine = fixed::div_round(fixed::wrap_shl64(d, 16), e);
    // The sine is sqrt(e^2 - d^2) / e. Both terms are scaled down by 4096 first: for sides of 10.0
    // the unscaled square would not fit in 64 bits. The scale cancels in the final division.
    const std::int64_t ds = round_down_4096(d);
    const std::int64_t es = (e + 2048) >> 12;
    const std::int64_t product = (es - ds) * (es + ds);
    if (product <= 0 || es == 0) {
        sine = 0;
        return;
    }
    sine = fixed::div_round(
        static_cast<std::int64_t>(fixed::isqrt(static_cast<std::uint64_t>(product))) * kOne, es);
}

void one_bone_solve(const fixed::Vec3& target, const FixedFrame& p, std::int32_t length, FixedFrame& k,
                    FixedFrame& e)
{
    std::int32_t distance = 0;
    // Distance is not used further: the bone keeps its length, so its end may fall short of the
    // target or pass it.
    k = frame_aim_at(target, p, distance);
    e = frame_advance_x(k, length);
}

void two_bone_solve(const fixed::Vec3& target, const FixedFrame& p, std::int32_t upper, std::int32_t lower,
                    std::uint8_t bend, FixedFrame& k, FixedFrame& a, FixedFrame& f)
{
    std::int32_t distance = 0;
    k = frame_aim_at(target, p, distance);
    if (distance >= fixed::wrap_add(upper, lower)) {
        a = frame_advance_x(k, upper);
        f = frame_advance_x(a, lower);
        return;
    }
    // The first angle lies at the root, between the upper bone and the line to the target. With
    // both bones and the distance at 1.0 the upper bone rises 60 degrees from that line.
    std::int32_t c1 = 0, s1 = 0;
    triangle_angle(upper, distance, lower, c1, s1);
    const std::int64_t e = bend != 0 ? -std::int64_t{s1} : s1;
    // The aimed axes are copied because k.x_axis is overwritten before k.y_axis is computed from
    // the old pair.
    const FixedFrame aimed = k;
    mix(c1, aimed.x_axis, e, aimed.y_axis, k.x_axis);
    mix(c1, aimed.y_axis, -e, aimed.x_axis, k.y_axis);

    std::int32_t c2 = 0, s2 = 0;
    triangle_angle(upper, lower, distance, c2, s2);
    const std::int64_t n = bend != 0 ? s2 : -std::int64_t{s2};
    // c2 belongs to the inner angle of the joint, so the lower bone's turn uses -c2; a straight
    // joint has c2 = -1 and keeps k's axes. In the 60 degree case a points 60 degrees below the
    // target line, and the end lands on the target.
    mix(-std::int64_t{c2}, k.x_axis, n, k.y_axis, a.x_axis);
    mix(-std::int64_t{c2}, k.y_axis, -n, k.x_axis, a.y_axis);
    for (int i = 0; i < 3; ++i) {
        a.z_axis[i] = k.z_axis[i];
        a.origin[i] = fixed::wrap_add(k.origin[i], fixed::round16_sat(std::int64_t{upper} * k.x_axis[i]));
    }
    f = frame_advance_x(a, lower);
}
