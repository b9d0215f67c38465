/*
 * Checks the weight sums on small hand-built tables: weights are 16.16 fixed point, an index past
 * the table falls back to row 0, and -1 marks an empty part. The full weight adds weapons and
 * options to the body and leg sum.
 */
#include <gtest/gtest.h>

#include "world/data/build_weight.h"
#include "world/data/core_part_tables.h"

namespace {

TEST(CorePartTables, BuildWeight)
{
    CorePartTables t;
    t.bodies.push_back({0, {65536 * 10, 0, 0, 0, -1}});
    t.legs.push_back({});
    t.legs.back().weight = {65536 * 20, 0, 0, 0, -1};
    for (int i = 0; i < 7; ++i) {
        t.arm_weapon_weights.push_back({65536 * (i + 1), 0, 0, 0, -1});
    }
    t.option_weights = {100, 200};
    FighterBuildRecord build{};
    build.body = 0;
    build.leg = 5; // out of range: row 0
    build.chip = -1;
    build.weapons[0] = 9; // out of range: row 0
    build.weapons[1] = 2;
    build.weapons[2] = build.weapons[3] = 0; // empty back table adds nothing
    for (std::int32_t& o : build.options) {
        o = -1;
    }
    // Option weights are added raw: rows 1 and 0 give 200 + 100, the 300 in the sum.
    build.options[0] = 1;
    build.options[1] = 0;
    EXPECT_EQ(battle_build_weight(t, build), 65536 * (10 + 20 + 1 + 3) + 300);
    EXPECT_EQ(build_base_weight(t, build), 65536 * 30);
    build.leg = -1;
    EXPECT_EQ(build_base_weight(t, build), 0);
}

} // namespace
