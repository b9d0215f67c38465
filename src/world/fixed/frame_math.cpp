/*
 * Places and blends rigid frames with integers only. A product of two 16.16 values has 32 fraction
 * bits; sums are formed at that width and rounded once, so rounding terms separately would change
 * results. frame_blend is the longest path: each frame becomes a quaternion, quat_slerp mixes the
 * two, and frame_from_quat writes the axes back. quat_normalize ends both the conversion and the
 * slerp, because frame_from_quat does not normalise and needs unit length. No state is kept
 * between calls.
 */
#include "world/fixed/frame_math.h"

#include <bit>
#include <limits>

#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"

namespace {

using fixed::kInt32Max;
using fixed::kOne;
constexpr FixedQuat kIdentity = {0, 0, 0, kOne};

// Sums of 32 x 32-bit products wrap in 64 bits, as the rules ask; unsigned keeps that defined.
std::int64_t sum3(std::int64_t a, std::int64_t b, std::int64_t c)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b) +
                                     static_cast<std::uint64_t>(c));
}

std::int64_t sum2(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

// Origins and the trace wrap through here; plain signed overflow would be undefined.
std::int32_t add32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t sub32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

const std::int32_t* axis(const FixedFrame& f, int j)
{
    return j == 0 ? f.x_axis : j == 1 ? f.y_axis : f.z_axis;
}

std::int32_t* axis(FixedFrame& f, int j)
{
    return j == 0 ? f.x_axis : j == 1 ? f.y_axis : f.z_axis;
}

// The component picked out by the largest diagonal entry: (d >> 2) rounded on its next bit.
std::int32_t half_of(std::int64_t d)
{
    // d is four times the component, so this is d / 4 with halves rounded up: 262144 gives 65536,
    // and 6 gives 2.
    return static_cast<std::int32_t>((d >> 2) + ((d >> 1) & 1));
}

// Returns 2 sqrt(g) in 16.16 for a positive g. The shift makes up for the root halving the
// fraction bits: 262144 (4.0) becomes 2^34, its root is 131072 (2.0), and the result is 262144.
std::int64_t doubled_root(std::int64_t g)
{
    const std::uint64_t r = fixed::isqrt(static_cast<std::uint64_t>(g) << 16);
    return 2 * static_cast<std::int64_t>(r > static_cast<std::uint64_t>(kInt32Max) ? kInt32Max : r);
}

// Half the angle between two unit quaternions from the half chord between them.
std::uint32_t slerp_angle(std::int64_t half)
{
    // half is the sine of half the angle. Rounding can take it to 1.0 or above, and stopping here
    // keeps the subtraction under the root below from going negative.
    if (half >= kOne) {
        return fixed::kHalfTurn;
    }
    std::uint64_t s = static_cast<std::uint64_t>(half) << 15;
    // The cosine, sqrt(1 - half^2), at the same 2^31 scale as s: 30 more bits under the root are
    // 15 more in it.
    std::uint64_t c =
        fixed::isqrt(((std::uint64_t{1} << 32) - static_cast<std::uint64_t>(half * half)) << 30);
    if (s == 0 && c == 0) {
        return 0;
    }
    while ((s > c ? s : c) > 0xFFFFFFFFull) {
        s >>= 1;
        c >>= 1;
    }
    // Smaller over larger keeps the ratio within 0..1, the span of kAtanTable; past an eighth turn
    // the angle is a quarter turn minus the result. A half of 32768 is a sine of 0.5: the ratio is
    // about 0.577, the half angle 30 degrees, and the returned angle 60.
    const bool cos_smaller = c < s;
    const std::uint64_t lo = cos_smaller ? c : s;
    const std::uint64_t hi = cos_smaller ? s : c;
    const std::uint32_t m = fixed::atan_ratio(static_cast<std::uint32_t>((lo << 30) / hi));
    const std::uint32_t half_angle = cos_smaller ? fixed::kQuarterTurn - m : m;
    return half_angle * 2;
}

} // namespace

FixedFrame frame_compose(const FixedFrame& p, const FixedFrame& d)
{
    FixedFrame out;
    for (int j = 0; j < 3; ++j) {
        const std::int32_t* dj = axis(d, j);
        std::int32_t* oj = axis(out, j);
        for (int i = 0; i < 3; ++i) {
            oj[i] =
                fixed::round16_sat(sum3(std::int64_t{p.x_axis[i]} * dj[0], std::int64_t{p.y_axis[i]} * dj[1],
                                        std::int64_t{p.z_axis[i]} * dj[2]));
        }
    }
    // The child's origin is a position in the parent's space, so it is turned like an axis and
    // then shifted by the parent's origin.
    for (int i = 0; i < 3; ++i) {
        const std::int32_t v = fixed::round16_sat(sum3(std::int64_t{p.x_axis[i]} * d.origin[0],
                                                       std::int64_t{p.y_axis[i]} * d.origin[1],
                                                       std::int64_t{p.z_axis[i]} * d.origin[2]));
        out.origin[i] = add32(v, p.origin[i]);
    }
    return out;
}

void rotation_from_angles(std::uint32_t a, std::uint32_t b, std::uint32_t c, FixedFrame& out)
{
    if ((a | b | c) == 0) {
        // Rest nodes mostly: the rule below gives exactly the identity here.
        out.x_axis[0] = kOne, out.x_axis[1] = 0, out.x_axis[2] = 0;
        out.y_axis[0] = 0, out.y_axis[1] = kOne, out.y_axis[2] = 0;
        out.z_axis[0] = 0, out.z_axis[1] = 0, out.z_axis[2] = kOne;
        return;
    }
    // Sines and cosines are 16.16, so three factors carry 48 fraction bits. Terms of two factors
    // take kOne as a third to match, and r32 drops 32 bits from the finished sum.
    const std::int64_t sa = fixed::sin(a);
    const std::int64_t ca = fixed::cos(a);
    const std::int64_t sb = fixed::sin(b);
    const std::int64_t cb = fixed::cos(b);
    const std::int64_t sc = fixed::sin(c);
    const std::int64_t cc = fixed::cos(c);
    const auto r32 = [](std::int64_t v) { return static_cast<std::int32_t>(fixed::round32(v)); };
    out.x_axis[0] = r32(cb * cc * kOne);
    out.x_axis[1] = r32(cb * sc * kOne);
    // A single factor is already 16.16 and needs no rounding.
    out.x_axis[2] = static_cast<std::int32_t>(-sb);
    out.y_axis[0] = r32(sa * sb * cc - kOne * ca * sc);
    out.y_axis[1] = r32(sa * sb * sc + kOne * ca * cc);
    out.y_axis[2] = r32(sa * cb * kOne);
    out.z_axis[0] = r32(ca * sb * cc + kOne * sa * sc);
    out.z_axis[1] = r32(ca * sb * sc - kOne * sa * cc);
    out.z_axis[2] = r32(ca * cb * kOne);
}

FixedFrame frame_advance_x(const FixedFrame& f, std::int32_t d)
{
    FixedFrame out = f;
    for (int i = 0; i < 3; ++i) {
        out.origin[i] = add32(f.origin[i], fixed::round16_sat(std::int64_t{f.x_axis[i]} * d));
    }
    return out;
}

FixedQuat quat_normalize(const FixedQuat& q)
{
    const std::uint64_t s = static_cast<std::uint64_t>(std::int64_t{q.x} * q.x) +
                            static_cast<std::uint64_t>(std::int64_t{q.y} * q.y) +
                            static_cast<std::uint64_t>(std::int64_t{q.z} * q.z) +
                            static_cast<std::uint64_t>(std::int64_t{q.w} * q.w);
    // Read as signed, a sum of 2^63 or more is negative, so this catches overflow along with zero
    // before h is used as a divisor.
    if (static_cast<std::int64_t>(s) <= 0) {
        return kIdentity;
    }
    // h is the length times 256, which gives the divisor eight more bits; the factor 2^24 in scale
    // cancels them. For {0, 0, 0, 131072}, s is 2^34, h is 2^25 and w comes out as 65536.
    const std::int64_t h = static_cast<std::int64_t>(fixed::isqrt(s << 16));
    const auto scale = [h](std::int32_t c) {
        return fixed::div_round(std::int64_t{c} * (std::int64_t{1} << 24), h);
    };
    return {scale(q.x), scale(q.y), scale(q.z), scale(q.w)};
}

FixedQuat quat_from_frame(const FixedFrame& f)
{
    const std::int64_t m0 = f.x_axis[0], m1 = f.x_axis[1], m2 = f.x_axis[2];
    const std::int64_t m3 = f.y_axis[0], m4 = f.y_axis[1], m5 = f.y_axis[2];
    const std::int64_t m6 = f.z_axis[0], m7 = f.z_axis[1], m8 = f.z_axis[2];
    const std::int32_t trace = add32(add32(f.x_axis[0], f.y_axis[1]), f.z_axis[2]);
    const auto part = [](std::int64_t n, std::int64_t d) { return fixed::div_round(n * kOne, d); };
    FixedQuat q;
    // For a rotation the trace is 4w^2 - 1, so a positive one puts w above one half and d = 4w
    // well away from zero. The differences below are 4xw, 4yw and 4zw.
    if (trace > 0) {
        const std::int64_t d = doubled_root(std::int64_t{trace} + kOne);
        q = {part(m5 - m7, d), part(m6 - m2, d), part(m1 - m3, d), half_of(d)};
        return quat_normalize(q);
    }
    // Here w may be near zero, so the largest diagonal entry picks the largest of x, y and z to
    // divide by; ties go to x, then y. g is four times its square. A half turn about x has the
    // diagonal 65536, -65536, -65536, so g is 262144 and the result {65536, 0, 0, 0}.
    int pick = 2;
    std::int64_t g = m8 + kOne - m0 - m4;
    if (m0 >= m4 && m0 >= m8) {
        pick = 0;
        g = m0 + kOne - m4 - m8;
    } else if (m4 >= m8) {
        pick = 1;
        g = m4 + kOne - m0 - m8;
    }
    // A true rotation keeps g positive. The test must precede doubled_root, whose unsigned cast
    // would make a negative g huge.
    if (g <= 0) {
        return kIdentity;
    }
    const std::int64_t d = doubled_root(g);
    if (d == 0) {
        return kIdentity;
    }
    if (pick == 0) {
        q = {half_of(d), part(m1 + m3, d), part(m2 + m6, d), part(m5 - m7, d)};
    } else if (pick == 1) {
        q = {part(m1 + m3, d), half_of(d), part(m5 + m7, d), part(m6 - m2, d)};
    } else {
        q = {part(m2 + m6, d), part(m5 + m7, d), half_of(d), part(m1 - m3, d)};
    }
    return quat_normalize(q);
}

void frame_from_quat(const FixedQuat& q, FixedFrame& out)
{
    const std::int64_t x = q.x, y = q.y, z = q.z, w = q.w;
    // One half at 32 fraction bits. Doubling the whole bracket gives 1 - 2(y^2 + z^2) with one
    // rounding: for the identity, 2^31 doubles to 2^32 and rounds to 65536.
    constexpr std::int64_t h = std::int64_t{1} << 31;
    const auto e = [](std::int64_t bracket) { return fixed::round16_sat(2 * bracket); };
    out.x_axis[0] = e(h - y * y - z * z);
    out.x_axis[1] = e(x * y + z * w);
    out.x_axis[2] = e(x * z - y * w);
    out.y_axis[0] = e(x * y - z * w);
    out.y_axis[1] = e(h - x * x - z * z);
    out.y_axis[2] = e(y * z + x * w);
    out.z_axis[0] = e(x * z + y * w);
    out.z_axis[1] = e(y * z - x * w);
    out.z_axis[2] = e(h - x * x - y * y);
}

FixedQuat quat_slerp(const FixedQuat& q0, const FixedQuat& a1, std::int32_t t)
{
    FixedQuat q1 = a1;
    const std::int64_t dot = sum2(sum2(std::int64_t{q0.x} * q1.x, std::int64_t{q0.y} * q1.y),
                                  sum2(std::int64_t{q0.z} * q1.z, std::int64_t{q0.w} * q1.w));
    // q and -q are the same rotation, so q1 is negated to blend along the shorter arc. The
    // threshold is half a 16.16 unit: a dot that rounds to zero does not flip.
    if (dot <= -0x8000) {
        q1 = {sub32(0, q1.x), sub32(0, q1.y), sub32(0, q1.z), sub32(0, q1.w)};
    }
    const auto sq = [](std::int32_t a, std::int32_t b) {
        const std::int64_t d = std::int64_t{a} - b;
        return static_cast<std::uint64_t>(d * d);
    };
    // The angle comes from the length of the difference, since the dot product hardly changes near
    // a zero angle.
    const std::uint64_t chord = sq(q0.x, q1.x) + sq(q0.y, q1.y) + sq(q0.z, q1.z) + sq(q0.w, q1.w);
    const std::uint64_t root = fixed::isqrt(chord);
    const std::int64_t k =
        root > static_cast<std::uint64_t>(kInt32Max) ? kInt32Max : static_cast<std::int64_t>(root);
    const std::uint32_t theta = slerp_angle((k + 1) >> 1);
    const std::int64_t sin_theta = fixed::sin_2_30(theta);

    std::int64_t k0 = kOne - std::int64_t{t};
    std::int64_t k1 = t;
    // 3278 is about 0.05 in 16.16, a sine of some 2.9 degrees. Below that the weights stay 1 - t
    // and t, as dividing by a tiny sine would magnify rounding errors.
    if (sin_theta > 0 && ((sin_theta + 8192) >> 14) >= 3278) {
        const std::int64_t s = (sin_theta + 8192) >> 14;
        // sin(f theta) / sin(theta): at 60 degrees and t = 32768 both weights are about 0.577.
        const auto weight = [theta, s](std::int64_t f) {
            const auto angle = static_cast<std::uint32_t>(fixed::round16(f * std::int64_t{theta}));
            return std::int64_t{fixed::div_round(std::int64_t{fixed::sin(angle)} * kOne, s)};
        };
        k0 = weight(k0);
        k1 = weight(t);
    }
    const auto mix = [k0, k1](std::int32_t a, std::int32_t b) {
        return fixed::round16_sat(sum2(k0 * a, k1 * b));
    };
    return quat_normalize({mix(q0.x, q1.x), mix(q0.y, q1.y), mix(q0.z, q1.z), mix(q0.w, q1.w)});
}

FixedFrame frame_blend(const FixedFrame& a, const FixedFrame& b, std::int32_t t)
{
    FixedFrame out;
    // The wrapped difference goes the short way over the 32-bit edge, and at t = 65536 the sum
    // lands exactly on b's origin.
    for (int i = 0; i < 3; ++i) {
        out.origin[i] =
            add32(a.origin[i], fixed::round16_sat(std::int64_t{t} * sub32(b.origin[i], a.origin[i])));
    }
    // The axes are rebuilt from quaternions even at t = 0 and t = 65536, so they can differ from
    // the input in their last bits.
    frame_from_quat(quat_slerp(quat_from_frame(a), quat_from_frame(b), t), out);
    return out;
}

fixed::Vec3 unit_by_square_sum(std::int64_t x, std::int64_t y, std::int64_t z)
{
    std::int64_t c[3] = {x, y, z};
    std::uint64_t q = static_cast<std::uint64_t>(x * x) + static_cast<std::uint64_t>(y * y) +
                      static_cast<std::uint64_t>(z * z);
    if (q == 0) {
        return {};
    }
    // Short vectors would lose their direction in a whole-number root: for (1, 1, 0) the root of 2
    // is 1. Scaled by k = 60, the sum is 2^61, the components are 2^30, and each result is 46341.
    const int lz = std::countl_zero(q);
    if (lz >= 3) {
        // k is even because the components shift by exactly half of it.
        const int k = (lz - 2) & ~1;
        q <<= k;
        for (std::int64_t& v : c) {
            v = static_cast<std::int64_t>(static_cast<std::uint64_t>(v) << (k / 2));
        }
    }
    const std::int64_t root = static_cast<std::int64_t>(fixed::isqrt(q));
    return {fixed::div_round(c[0] * kOne, root), fixed::div_round(c[1] * kOne, root),
            fixed::div_round(c[2] * kOne, root)};
}
