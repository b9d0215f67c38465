/*
 * Checks how leg data and carried weight become a fighter's movement rates. One test runs the
 * factor formula alone against tabulated results. The other builds a small BattleData, points a
 * build record at its single body and leg, and runs fighter_mobility on a fresh slot for each row.
 * Lengths, weights and speeds are 16.16 fixed point with 65536 as 1.0, while turn rates count 2^32
 * units to a full turn.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "world/data/battle_data.h"
#include "world/fighter/fighter_mobility.h"
#include "world/fixed/fixed_point.h"
#include "world/support/flat_curve.h"

namespace {

using fixed::kOne;

TEST(FighterMobility, FactorMatchesTheModel)
{
    struct Case {
        std::int32_t base, total, capacity, tune, factor;
    };
    // The rows are spliced in by the preprocessor, so each must keep the field order base, total,
    // capacity, tune, factor.
    const Case cases[] = {
#include "world/fighter/mobility_expected.inc"
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mobility_factor(c.base, c.total, c.capacity, c.tune), c.factor)
            << c.base << " " << c.total << " " << c.capacity << " " << c.tune;
    }
}

// Half the weight goes on the body and half on the leg, so a case reaches its stated total only if
// fighter_mobility adds both parts.
BattleData mobility_data(std::int32_t geometry, std::int32_t turn_deg, std::int32_t weight,
                         std::int32_t capacity)
{
    BattleData d;
    d.core.bodies.push_back({2, flat(weight / 2)});
    BattleLegRow leg;
    leg.geometry = geometry;
    leg.speed = flat(100 * kOne);
    leg.jump = flat(10 * kOne);
    leg.turn_deg = flat(turn_deg);
    leg.weight = flat(weight / 2);
    leg.capacity = flat(capacity);
    leg.dodge_ground = flat(3 * kOne);
    leg.dodge_air = flat(2 * kOne);
    leg.slide_decay = 4 * kOne;
    d.core.legs.push_back(leg);
    for (int i = 0; i < LegClassRecord::kClasses; ++i) {
        // Each class gets its own radius, so the radius check also proves which class was looked
        // up: class 3 must give 4 x 4096 = 16384.
        d.leg_classes[i].radius = (i + 1) * 4096;
    }
    return d;
}

TEST(FighterMobility, BuildsTable)
{
    FighterBuildRecord build{};
    build.body = 0;
    build.leg = 0;
    build.chip = -1;
    for (int k = 0; k < 4; ++k) {
        // Zero is a real row number, as body and leg show, so an empty place has to be marked -1.
        build.weapons[k] = -1;
    }
    for (std::int32_t& o : build.options) {
        o = -1;
    }
    struct Case {
        const char* what;
        std::int32_t geometry, turn_deg, weight, capacity, seat;
        std::int32_t leg_class, leg_kind, walk_rate, turn_rate, speed_cap;
    };
    // Seat -1 is a computer pilot, whose cap is 0.7 of the seated one: 60682 x 0.7 = 42477. Thirty
    // degrees is a twelfth of 2^32, about 357913941.3. A zero turn ends at the floor 1193119, and
    // 120 degrees is held at a quarter turn.
    const Case cases[] = {
        // Weight equal to the base, within capacity: factor 1.0, walk = 50 / 216.
        {"plain", 3, 30 * kOne, 40 * kOne, 100 * kOne, 0, 3, 5, 15170, 357913942, 60682},
        {"pilot cap", 3, 30 * kOne, 40 * kOne, 100 * kOne, -1, 3, 5, 15170, 357913942, 42477},
        // Twice as heavy as the capacity: factor / 1024, so the minimum walk step.
        {"overloaded", 8, 30 * kOne, 40 * kOne, 20 * kOne, 0, 8, 4, 3034, 1193119, 12136},
        {"no turn", 3, 0, 40 * kOne, 100 * kOne, 0, 3, 5, 15170, 1193119, 60682},
        {"wide turn", 3, 120 * kOne, 40 * kOne, 100 * kOne, 0, 3, 5, 15170, 0x40000001, 60682},
        {"unknown geometry", 25, 30 * kOne, 40 * kOne, 100 * kOne, 0, 0, 0, 15170, 357913942, 60682},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BattleData d = mobility_data(c.geometry, c.turn_deg, c.weight, c.capacity);
        FighterSlot f{};
        f.seat = c.seat;
        fighter_mobility(f, d, build);
        EXPECT_EQ(f.leg_class, c.leg_class);
        EXPECT_EQ(f.leg_kind, c.leg_kind);
        EXPECT_EQ(f.body_class, 2);
        EXPECT_EQ(f.leg_radius, (c.leg_class + 1) * 4096);
        EXPECT_EQ(f.walk_rate, c.walk_rate);
        EXPECT_EQ(f.turn_rate, c.turn_rate);
        EXPECT_EQ(f.air_turn_rate, c.turn_rate);
        EXPECT_EQ(f.speed_cap, c.speed_cap);
        EXPECT_EQ(f.slide_root, 2 * kOne);
        EXPECT_EQ(f.slide_gain, 87381); // 2 x 2 / 3
        EXPECT_GE(f.jump_power, 163840);
        EXPECT_EQ(f.jump_launch, (f.jump_speed + 1) / 2);
    }

    // Without legs only the classes and the radius are set.
    BattleData d = mobility_data(3, 0, 0, 0);
    d.core.legs.clear();
    FighterSlot f{};
    // A marker value: finding 77 afterwards shows that the walk rate was left alone, not
    // recomputed as zero.
    f.walk_rate = 77;
    fighter_mobility(f, d, build);
    EXPECT_EQ(f.leg_class, 0);
    EXPECT_EQ(f.body_class, 2);
    EXPECT_EQ(f.leg_radius, 4096);
    EXPECT_EQ(f.walk_rate, 77);
}

} // namespace
