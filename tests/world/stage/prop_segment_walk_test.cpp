#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "world/fixed/fixed_point.h"
#include "world/stage/prop_segment_cells.h"
#include "world/stage/prop_segment_walk.h"

namespace {

using fixed::Vec3;

using fixed::kOne;
constexpr std::int32_t kCell = 15 * kOne;

StageProp prop_in_cell(std::int32_t x, std::int32_t y, std::int32_t z)
{
    StageProp p{};
    p.cell[0] = x;
    p.cell[1] = y;
    p.cell[2] = z;
    return p;
}

bool reaches(const StageProp& prop, const Vec3& s, const Vec3& e)
{
    return prop_walk_reaches(prop, s, prop_segment_walk(s, e));
}

// The box test may only ever spare a walk that would have found nothing.
void expect_sound(const StageProp& prop, const Vec3& s, const Vec3& e)
{
    if (prop_segment_clearly_apart(prop, s, e)) {
        EXPECT_FALSE(reaches(prop, s, e))
            << "segment (" << s.x << ", " << s.y << ", " << s.z << ") - (" << e.x << ", " << e.y << ", "
            << e.z << ") cell (" << prop.cell[0] << ", " << prop.cell[1] << ", " << prop.cell[2] << ")";
    }
}

TEST(PropSegmentWalk, BoxTestDecidesOnlyWhatTheWalkWouldFind)
{
    struct Case {
        Vec3 s;
        Vec3 e;
        StageProp prop;
        bool apart;
        bool reaches;
    };
    const Case cases[] = {
        // Two cells off along x; one cell off; one cell off but out of the walk's reach.
        {{0, 0, 0}, {10 * kOne, 0, 0}, prop_in_cell(2, 0, 0), true, false},
        {{0, 0, 0}, {10 * kOne, 0, 0}, prop_in_cell(1, 0, 0), false, true},
        {{0, 0, 0}, {kCell - 8, 0, 0}, prop_in_cell(2, 0, 0), false, false},
        {{0, 0, 0}, {16 * kOne, 0, 0}, prop_in_cell(2, 0, 0), false, true},
        // Truncation toward zero makes the cells around 0 twice as wide.
        {{-kCell + 1, 0, 0}, {-kCell + 1, 0, 0}, prop_in_cell(1, 0, 0), false, true},
        {{-kCell - 20, 0, 0}, {-kCell - 20, 0, 0}, prop_in_cell(1, 0, 0), true, false},
        // Zero length: only the start counts.
        {{40 * kOne, 0, 0}, {40 * kOne, 0, 0}, prop_in_cell(0, 0, 0), true, false},
        // A long segment far off on one axis only.
        {{-3000 * kOne, 0, 0}, {3000 * kOne, 3 * kOne, 0}, prop_in_cell(0, 5, 0), true, false},
        // Ends near the 32-bit limits: the grown box leaves the range and nothing is decided.
        {{0x7FFFFF00, 0, 0}, {0x7FFFFFFF, 0, 0}, prop_in_cell(0, 0, 0), false, false},
        {{INT32_MIN, 0, 0}, {INT32_MAX, 0, 0}, prop_in_cell(0, 0, 0), false, true},
        // Far off on z only, with a segment wider than 32 bits on x.
        {{INT32_MIN, 0, 0}, {INT32_MAX, 0, 90 * kOne}, prop_in_cell(0, 0, -3), true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prop_segment_clearly_apart(c.prop, c.s, c.e), c.apart) << c.s.x << " " << c.e.x;
        EXPECT_EQ(reaches(c.prop, c.s, c.e), c.reaches) << c.s.x << " " << c.e.x;
    }
}

// Random segments at every scale, each against props placed around the edge of its
// box, where a margin too small would show.
TEST(PropSegmentWalk, BoxTestIsSoundOverARandomSweep)
{
    std::mt19937_64 rng(0x5eed);
    const auto coord = [&](int bits) {
        const std::int64_t r =
            static_cast<std::int64_t>(rng() >> (64 - bits)) - (std::int64_t{1} << (bits - 1));
        return static_cast<std::int32_t>(r);
    };
    int apart = 0;
    int total = 0;
    for (int round = 0; round < 20000; ++round) {
        const int bits = 18 + static_cast<int>(rng() % 15); // 2.0 .. 32768.0
        const Vec3 s{coord(bits), coord(bits), coord(bits)};
        const int reach_bits = 10 + static_cast<int>(rng() % (bits - 9));
        const Vec3 e{fixed::saturate32(std::int64_t{s.x} + coord(reach_bits)),
                     fixed::saturate32(std::int64_t{s.y} + coord(reach_bits)),
                     fixed::saturate32(std::int64_t{s.z} + coord(reach_bits))};
        const std::int32_t base[3] = {s.x / kCell, s.y / kCell, s.z / kCell};
        const std::int32_t far[3] = {e.x / kCell, e.y / kCell, e.z / kCell};
        for (int k = 0; k < 8; ++k) {
            StageProp prop{};
            for (int a = 0; a < 3; ++a) {
                const std::int32_t edge = (rng() & 1) != 0 ? base[a] : far[a];
                prop.cell[a] = edge + static_cast<std::int32_t>(rng() % 7) - 3;
            }
            expect_sound(prop, s, e);
            apart += prop_segment_clearly_apart(prop, s, e) ? 1 : 0;
            ++total;
        }
    }
    // The test spares most walks of props placed off the segment's ends.
    EXPECT_GT(apart, total / 4);
}

// Walks whose last position lands within a few units of a cell border: the rounding
// of the step then decides whether it crosses into a cell near the prop.
TEST(PropSegmentWalk, BoxTestIsSoundWhereTheWalkEndsOnACellBorder)
{
    std::mt19937_64 rng(0xd41f7);
    for (int round = 0; round < 20000; ++round) {
        const std::int64_t steps = 1 + static_cast<std::int64_t>(rng() % 60);
        const std::int64_t dir[3] = {static_cast<std::int64_t>(rng() % 2001) - 1000,
                                     static_cast<std::int64_t>(rng() % 2001) - 1000,
                                     static_cast<std::int64_t>(rng() % 2001) - 1000};
        const std::uint64_t n2 =
            static_cast<std::uint64_t>(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
        if (n2 == 0) {
            continue;
        }
        const std::int64_t norm = static_cast<std::int64_t>(fixed::isqrt(n2));
        const std::int64_t length = steps * kCell + static_cast<std::int64_t>(rng() % 17) - 8;
        const std::int32_t end_cell[3] = {static_cast<std::int32_t>(rng() % 21) - 10,
                                          static_cast<std::int32_t>(rng() % 21) - 10,
                                          static_cast<std::int32_t>(rng() % 21) - 10};
        Vec3 e;
        Vec3 s;
        std::int32_t* ec[3] = {&e.x, &e.y, &e.z};
        std::int32_t* sc[3] = {&s.x, &s.y, &s.z};
        for (int a = 0; a < 3; ++a) {
            *ec[a] = end_cell[a] * kCell + static_cast<std::int32_t>(rng() % 9) - 4;
            *sc[a] = static_cast<std::int32_t>(*ec[a] - dir[a] * length / norm);
        }
        for (int a = 0; a < 3; ++a) {
            for (const std::int32_t off : {-3, -2, 2, 3}) {
                StageProp prop{};
                for (int b = 0; b < 3; ++b) {
                    prop.cell[b] = b == a ? end_cell[b] + off : *ec[b] / kCell;
                }
                expect_sound(prop, s, e);
            }
        }
    }
}

} // namespace
