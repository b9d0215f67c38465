#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "world/collision/collision_geometry.h"
#include "world/fixed/fixed_point.h"

namespace {

using fixed::Vec3;

using fixed::kOne;

// The filtered test must agree with the full one, hit point included.
void expect_same(const Vec3& s, const Vec3& e, const Vec3& m, std::int32_t r)
{
    Vec3 full_hit{7, 7, 7};
    Vec3 hit{7, 7, 7};
    const bool full = segment_sphere_hit_unfiltered(s, e, m, r, full_hit);
    const bool apart = segment_sphere_clearly_apart(s, e, m, r);
    EXPECT_EQ(segment_sphere_hit(s, e, m, r, hit), full);
    EXPECT_EQ(hit, full_hit);
    if (apart) {
        EXPECT_FALSE(full) << "(" << s.x << ", " << s.y << ", " << s.z << ") - (" << e.x << ", " << e.y
                           << ", " << e.z << ") centre (" << m.x << ", " << m.y << ", " << m.z << ") r " << r;
    }
}

TEST(SegmentSphereFilter, OnlyRulesOutWhatTheFullTestMisses)
{
    struct Case {
        Vec3 s;
        Vec3 e;
        Vec3 m;
        std::int32_t r;
        bool apart;
    };
    const Case cases[] = {
        // Beside the segment, within and beyond 1.25 r + 1.0 of its box.
        {{0, 0, 0}, {10 * kOne, 0, 0}, {5 * kOne, 3 * kOne, 0}, 2 * kOne, false},
        {{0, 0, 0}, {10 * kOne, 0, 0}, {5 * kOne, 4 * kOne, 0}, 2 * kOne, true},
        {{0, 0, 0}, {10 * kOne, 0, 0}, {-4 * kOne - 1, 0, 0}, 2 * kOne, true},
        // A negative radius reaches as far as its magnitude.
        {{0, 0, 0}, {10 * kOne, 0, 0}, {5 * kOne, 3 * kOne, 0}, -2 * kOne, false},
        // Segments of one to a few units, whose rounded roots are furthest off.
        {{0, 0, 0}, {1, 1, 1}, {kOne + 2, 0, 0}, 0, true},
        {{0, 0, 0}, {1, 1, 1}, {kOne, -kOne / 2, -kOne / 2}, 3, false},
        {{5, 5, 5}, {5, 5, 5}, {5, 5 + kOne + 1, 5}, 0, true},
        // Differences of 2^30 or more are left to the full test.
        {{-(1 << 29), 0, 0}, {1 << 29, 0, 0}, {0, 90 * kOne, 0}, kOne, false},
        {{0, 0, 0}, {kOne, 0, 0}, {0, 1 << 30, 0}, kOne, false},
        {{INT32_MIN, 0, 0}, {INT32_MAX, 0, 0}, {0, INT32_MAX, 0}, kOne, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(segment_sphere_clearly_apart(c.s, c.e, c.m, c.r), c.apart) << c.m.x << " " << c.m.y;
        expect_same(c.s, c.e, c.m, c.r);
    }
}

// Segments from a unit to 2^31 long, centres on both sides of the filter's reach.
TEST(SegmentSphereFilter, AgreesWithTheFullTestOverARandomSweep)
{
    std::mt19937_64 rng(0xb0a7);
    const auto signed_bits = [&](int bits) {
        return static_cast<std::int64_t>(rng() >> (64 - bits)) - (std::int64_t{1} << (bits - 1));
    };
    int apart = 0;
    int touches = 0;
    const int rounds = 40000;
    for (int round = 0; round < rounds; ++round) {
        const int bits = 2 + static_cast<int>(rng() % 31);
        const Vec3 s{static_cast<std::int32_t>(signed_bits(31)), static_cast<std::int32_t>(signed_bits(31)),
                     static_cast<std::int32_t>(signed_bits(31))};
        const Vec3 e{fixed::saturate32(s.x + signed_bits(bits)), fixed::saturate32(s.y + signed_bits(bits)),
                     fixed::saturate32(s.z + signed_bits(bits))};
        const std::int32_t r = static_cast<std::int32_t>(signed_bits(2 + static_cast<int>(rng() % 28)));
        const std::int64_t mag = r < 0 ? -std::int64_t{r} : r;
        const std::int64_t reach = mag + mag / 4 + kOne;
        // A point of the segment moved by up to 1.4 reaches on each axis.
        const std::uint64_t t = rng() % 65537;
        const auto around = [&](std::int32_t a, std::int32_t b) {
            const std::int64_t on = a + (std::int64_t{b} - a) * static_cast<std::int64_t>(t) / 65536;
            const std::int64_t spread = reach * 14 / 10;
            return fixed::saturate32(on + static_cast<std::int64_t>(rng() % (2 * spread + 1)) - spread);
        };
        const Vec3 m{around(s.x, e.x), around(s.y, e.y), around(s.z, e.z)};
        expect_same(s, e, m, r);
        apart += segment_sphere_clearly_apart(s, e, m, r) ? 1 : 0;
        Vec3 hit;
        touches += segment_sphere_hit_unfiltered(s, e, m, r, hit) ? 1 : 0;
    }
    // The sweep sits on the border: both sides of it are well visited.
    EXPECT_GT(apart, rounds / 10);
    EXPECT_GT(touches, rounds / 100);
}

} // namespace
