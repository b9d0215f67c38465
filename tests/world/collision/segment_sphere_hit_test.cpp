#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "world/collision/collision_geometry.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"

namespace {

using fixed::kOne;
using fixed::Vec3;

// The library's sums wrap in 64 bits; this file's own code spells the wrap out.
std::int64_t wrapping_dot(const Vec3& a, const Vec3& b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(std::int64_t{a.x} * b.x) +
                                     static_cast<std::uint64_t>(std::int64_t{a.y} * b.y) +
                                     static_cast<std::uint64_t>(std::int64_t{a.z} * b.z));
}

std::int64_t wrapping_sum(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

std::int64_t wrapping_difference(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

// The sphere test worked in full in its plain order: every quotient by its own root,
// the touch decided last.
bool plain_sphere_hit(const Vec3& s, const Vec3& e, const Vec3& m, std::int32_t radius, Vec3& hit)
{
    const Vec3 d = fixed::vec_sub(e, s);
    std::uint64_t l2 = vec_length_sq(d);
    const Vec3 w = fixed::vec_sub(m, s);
    const std::int64_t r2 = std::int64_t{radius} * radius;
    const bool inside = vec_length_sq(w) <= static_cast<std::uint64_t>(r2);
    if (l2 == 0) {
        if (inside) {
            hit = s;
        }
        return inside;
    }
    const std::int64_t u = wrapping_dot(d, w);
    const std::int64_t v = div_by_sqrt(u, l2);
    const auto sq = [&](std::int64_t c) {
        const std::int64_t q = div_by_sqrt(c, l2);
        return q * q;
    };
    const std::int64_t c2 = wrapping_sum(wrapping_sum(sq(std::int64_t{d.y} * w.z - std::int64_t{d.z} * w.y),
                                                      sq(std::int64_t{d.z} * w.x - std::int64_t{d.x} * w.z)),
                                         sq(std::int64_t{d.x} * w.y - std::int64_t{d.y} * w.x));
    bool touches = false;
    if (u <= 0) {
        touches = inside;
    } else if (wrapping_dot(fixed::vec_sub(s, e), fixed::vec_sub(m, e)) > 0) {
        touches = r2 >= c2;
    } else {
        touches = static_cast<std::uint64_t>(r2) >= vec_length_sq(fixed::vec_sub(m, e));
    }
    if (!touches) {
        return false;
    }
    const std::int64_t rest = wrapping_difference(r2, c2);
    const std::int64_t h =
        rest > 0 ? static_cast<std::int64_t>(fixed::isqrt(static_cast<std::uint64_t>(rest))) : 0;
    std::int64_t k = v - h;
    if (k < 0) {
        k = v + h;
    }
    const int lz = std::countl_zero(l2);
    const int sc = lz > 2 ? (lz - 1) / 2 : 0;
    l2 <<= 2 * sc;
    const std::int64_t len = static_cast<std::int64_t>(fixed::isqrt(l2));
    const auto comp = [&](std::int32_t s0, std::int32_t dc) {
        const __int128 scaled = static_cast<__int128>(dc) * (std::int64_t{1} << sc);
        return fixed::saturate32(std::int64_t{s0} + fixed::div_round_wide(scaled * k, len));
    };
    hit = {comp(s.x, d.x), comp(s.y, d.y), comp(s.z, d.z)};
    return true;
}

struct SphereDraw {
    Vec3 s;
    Vec3 e;
    Vec3 m;
    std::int32_t r;
};

// Segments from a unit to 2^31 long (some of no length), centres beside, before and past
// them at up to twice the radius, radii of every size and sign.
SphereDraw draw_sphere_case(std::mt19937_64& rng)
{
    const auto signed_bits = [&](int bits) {
        return static_cast<std::int64_t>(rng() >> (64 - bits)) - (std::int64_t{1} << (bits - 1));
    };
    const int bits = 2 + static_cast<int>(rng() % 31);
    SphereDraw d;
    d.s = {static_cast<std::int32_t>(signed_bits(31)), static_cast<std::int32_t>(signed_bits(31)),
           static_cast<std::int32_t>(signed_bits(31))};
    d.e = rng() % 16 == 0 ? d.s
                          : Vec3{fixed::saturate32(d.s.x + signed_bits(bits)),
                                 fixed::saturate32(d.s.y + signed_bits(bits)),
                                 fixed::saturate32(d.s.z + signed_bits(bits))};
    d.r = static_cast<std::int32_t>(signed_bits(2 + static_cast<int>(rng() % 28)));
    const std::int64_t mag = d.r < 0 ? -std::int64_t{d.r} : d.r;
    // A point on the segment's line from a quarter before it to a quarter past it, moved
    // by up to twice the radius on each axis.
    const std::int64_t t = static_cast<std::int64_t>(rng() % 98305) - 16384;
    const auto around = [&](std::int32_t a, std::int32_t b) {
        const std::int64_t on = a + (std::int64_t{b} - a) * t / 65536;
        const std::int64_t spread = 2 * mag + 2;
        return fixed::saturate32(
            on + static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(2 * spread + 1)) - spread);
    };
    d.m = {around(d.s.x, d.e.x), around(d.s.y, d.e.y), around(d.s.z, d.e.z)};
    return d;
}

// The test with its early misses and shared roots gives the plain order's answer and
// point, and leaves the point alone on a miss.
TEST(SegmentSphereHit, MatchesThePlainOrderOverARandomSweep)
{
    std::mt19937_64 rng(0x5e97);
    int touches = 0;
    const int rounds = 60000;
    for (int round = 0; round < rounds; ++round) {
        const SphereDraw d = draw_sphere_case(rng);
        Vec3 plain{7, 7, 7};
        Vec3 hit{7, 7, 7};
        const bool expected = plain_sphere_hit(d.s, d.e, d.m, d.r, plain);
        ASSERT_EQ(segment_sphere_hit_unfiltered(d.s, d.e, d.m, d.r, hit), expected) << "round " << round;
        ASSERT_EQ(hit, plain) << "round " << round;
        touches += expected ? 1 : 0;
    }
    // Both answers are well visited.
    EXPECT_GT(touches, rounds / 10);
    EXPECT_LT(touches, rounds * 9 / 10);
}

// Ends, beside, behind and ahead, at the limits of the range.
TEST(SegmentSphereHit, MatchesThePlainOrderOnItsBorders)
{
    const SphereDraw cases[] = {
        {{0, 0, 0}, {10 * kOne, 0, 0}, {-kOne, 0, 0}, kOne},           // behind, on the start sphere
        {{0, 0, 0}, {10 * kOne, 0, 0}, {-kOne - 1, 0, 0}, kOne},       // just behind it
        {{0, 0, 0}, {10 * kOne, 0, 0}, {11 * kOne, 0, 0}, kOne},       // ahead, on the end sphere
        {{0, 0, 0}, {10 * kOne, 0, 0}, {11 * kOne + 1, 0, 0}, kOne},   // just ahead of it
        {{0, 0, 0}, {10 * kOne, 0, 0}, {5 * kOne, kOne, 0}, kOne},     // beside, grazing
        {{0, 0, 0}, {10 * kOne, 0, 0}, {5 * kOne, kOne + 1, 0}, kOne}, // beside, just off
        {{0, 0, 0}, {10 * kOne, 0, 0}, {5 * kOne, 0, 0}, -kOne},       // a negative radius
        {{INT32_MIN, INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX, INT32_MAX}, {0, 0, 0}, INT32_MAX},
        {{INT32_MIN, 0, 0}, {INT32_MAX, 0, 0}, {0, INT32_MAX, 0}, INT32_MIN},
        {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, 0},
    };
    for (const SphereDraw& d : cases) {
        Vec3 plain{7, 7, 7};
        Vec3 hit{7, 7, 7};
        EXPECT_EQ(segment_sphere_hit_unfiltered(d.s, d.e, d.m, d.r, hit),
                  plain_sphere_hit(d.s, d.e, d.m, d.r, plain))
            << d.m.x << " " << d.m.y;
        EXPECT_EQ(hit, plain) << d.m.x << " " << d.m.y;
    }
}

// A segment's box tried against sphere after sphere rules out exactly what the test on
// the segment itself rules out, and the boxed test finds the same touch.
TEST(SegmentSphereHit, TheSegmentsBoxRulesOutWhatTheSegmentTestDoes)
{
    std::mt19937_64 rng(0xb0c5);
    for (int round = 0; round < 40000; ++round) {
        const SphereDraw d = draw_sphere_case(rng);
        const SegmentSphereBox box = segment_sphere_box(d.s, d.e);
        const bool apart = segment_sphere_clearly_apart(d.s, d.e, d.m, d.r);
        ASSERT_EQ(segment_sphere_box_apart(box, d.m, d.r), apart) << "round " << round;
        // Off the box is the reach test alone: it holds wherever the segment test rules out.
        if (apart) {
            ASSERT_TRUE(segment_sphere_box_off(box, d.m, d.r)) << "round " << round;
        }
        Vec3 boxed{7, 7, 7};
        Vec3 hit{7, 7, 7};
        ASSERT_EQ(segment_sphere_hit(box, d.s, d.e, d.m, d.r, boxed),
                  segment_sphere_hit(d.s, d.e, d.m, d.r, hit));
        ASSERT_EQ(boxed, hit);
    }
}

} // namespace
