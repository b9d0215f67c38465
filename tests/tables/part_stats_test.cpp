/*
 * Checks the stat, price and build-total functions against one small hand-made catalogue.
 * Single-part checks pass an OwnedPart, whose kind picks the table and whose part picks the row.
 * Build checks go one step further: a GarageBuild holds slot numbers, the slot array turns them
 * into owned parts, and those lead to catalogue rows. A ResolvedBuild holds catalogue rows
 * directly and needs no slot array. The tests share no state, but their expected numbers rest on
 * the rows set in test_catalogue, so a change there must be carried through to the totals.
 */
#include "tables/part_stats.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A flat curve: the same value at every tune.
TuneCurve flat(double value, uint8_t mode = 2)
{
    // The fourth value is the rise reached at tune 99. With 0 there, the tune leaves the value
    // alone, and a check sees only truncation, minimums and caps.
    return TuneCurve{mode, value, 0, 0, 0, -1};
}

// Rows are chosen so that each rule shows: fractions to cut, minimums above the curve, and values
// such as -1 or 200 that need special handling. Fields not set here keep their defaults, and some
// checks rely on that, such as the missing sockets of body 1.
PartCatalogue test_catalogue()
{
    PartCatalogue c;
    c.bodies.resize(2);
    c.bodies[0].body_class = 0;
    c.bodies[0].weight = flat(1000, 0);
    c.bodies[0].durability = flat(100, 1);
    c.bodies[0].sockets = flat(4.9);
    // At tune 99 this gives 10.9 + 99 = 109.9, and the expected price is 109 because this curve's
    // result is truncated.
    c.bodies[0].price = TuneCurve{1, 10.9, 0, 99, 0, -1};
    c.bodies[1].body_class = 3;
    c.bodies[1].durability = flat(8000, 1);
    c.bodies[1].weight = flat(1500, 0);
    c.legs.resize(1);
    c.legs[0].durability = flat(50, 1);
    c.legs[0].weight = flat(700, 0);
    // Tune 99 adds the full rise: 3000 + 990 = 3990. At tune -99 the rise is multiplied by the
    // last value, -1: 3000 - 990 = 2010.
    c.legs[0].capacity = TuneCurve{0, 3000, 0, 990, 0, -1};
    c.legs[0].speed = flat(12.5, 0);
    c.legs[0].jump = flat(3, 0);
    c.arm_weapons.resize(2);
    c.arm_weapons[0].shots = flat(2.9);
    // The curve alone truncates to 2, so a result of 3 can only come from this minimum. Weapon 1
    // has the same curve without a minimum and stays at 2.
    c.arm_weapons[0].shots_min = 3;
    c.arm_weapons[0].weight = flat(40, 0);
    c.arm_weapons[1].shots = flat(2.9);
    c.arm_weapons[1].resource = flat(4.5);
    c.arm_weapons[1].resource_min = 5;
    c.arm_weapons[1].damage = flat(120.7);
    c.arm_weapons[1].recharge_frames = flat(30.5);
    c.back_weapons.resize(1);
    c.back_weapons[0].weight = flat(60, 0);
    c.back_weapons[0].resource = flat(7.25);
    c.chips.resize(1);
    c.chips[0].weight = flat(5, 0);
    c.options.resize(4);
    c.options[0] = OptionRow{};
    // A stored 0 still counts as one socket when read through option_sockets, while the 3 of the
    // next row counts as three.
    c.options[0].sockets = 0;
    c.options[0].laser_reduction = 60;
    c.options[0].weight = 1.5f;
    c.options[0].durability = 10;
    c.options[0].camo_frames = 20;
    c.options[1].sockets = 3;
    c.options[1].laser_reduction = 70;
    c.options[1].camo_recharge = 300;
    c.options[1].price = -1;
    c.options[2].laser_reduction = 200;
    c.options[3].durability = -1;
    c.colors.resize(1);
    c.colors[0].price = 15;
    c.stickers.resize(2);
    c.stickers[1].price = 25;
    return c;
}

TEST(PartStats, PerPartStats)
{
    const PartCatalogue c = test_catalogue();
    EXPECT_EQ(weapon_shots(c, OwnedPart{.garage = 0, .tune = 0, .kind = 2, .part = 0, .name = {}}),
              3); // 2.9 truncated, shots_min 3
    EXPECT_EQ(weapon_shots(c, OwnedPart{.garage = 0, .tune = 0, .kind = 2, .part = 1, .name = {}}),
              2); // shots_min 0
    EXPECT_EQ(weapon_shots(c, OwnedPart{.garage = 0, .tune = 0, .kind = 3, .part = 0, .name = {}}),
              0); // back weapon without shots
    // The curve gives 4.5 and resource_min raises it to 5. The back weapon below keeps its 7.25,
    // which shows that the resource is not truncated as shots are.
    EXPECT_FLOAT_EQ(weapon_resource(c, OwnedPart{.garage = 0, .tune = 0, .kind = 2, .part = 1, .name = {}}),
                    5.0f);
    EXPECT_FLOAT_EQ(weapon_resource(c, OwnedPart{.garage = 0, .tune = 0, .kind = 3, .part = 0, .name = {}}),
                    7.25f);
    // Truncated, not rounded: 120.7 would round to 121. The recharge of 30.5 drops to 30 in the
    // same way.
    EXPECT_EQ(weapon_damage(c, OwnedPart{.garage = 0, .tune = 0, .kind = 2, .part = 1, .name = {}}), 120);
    EXPECT_EQ(weapon_recharge_frames(c, OwnedPart{.garage = 0, .tune = 0, .kind = 2, .part = 1, .name = {}}),
              30);
    EXPECT_EQ(body_sockets(c, OwnedPart{.garage = 0, .tune = 0, .kind = 0, .part = 0, .name = {}}), 4);
    EXPECT_FLOAT_EQ(leg_capacity(c, OwnedPart{.garage = 0, .tune = 99, .kind = 1, .part = 0, .name = {}}),
                    3990.0f);
    EXPECT_FLOAT_EQ(leg_capacity(c, OwnedPart{.garage = 0, .tune = -99, .kind = 1, .part = 0, .name = {}}),
                    2010.0f);
    EXPECT_FLOAT_EQ(leg_speed(c, OwnedPart{.garage = 0, .tune = 0, .kind = 1, .part = 0, .name = {}}), 12.5f);
    EXPECT_FLOAT_EQ(leg_jump(c, OwnedPart{.garage = 0, .tune = 0, .kind = 1, .part = 0, .name = {}}), 3.0f);
    EXPECT_FLOAT_EQ(part_weight(c, OwnedPart{.garage = 0, .tune = 0, .kind = 5, .part = 0, .name = {}}),
                    1.5f);
    EXPECT_FLOAT_EQ(part_weight(c, OwnedPart{.garage = 0, .tune = 0, .kind = 4, .part = 0, .name = {}}),
                    5.0f);
    EXPECT_FLOAT_EQ(part_weight(c, OwnedPart{.garage = 0, .tune = 0, .kind = 3, .part = 0, .name = {}}),
                    60.0f);
    // The class minimum of 9000 for this class-3 body belongs to the build totals; a single part
    // reports its bare curve value.
    EXPECT_FLOAT_EQ(part_durability(c, OwnedPart{.garage = 0, .tune = 0, .kind = 0, .part = 1, .name = {}}),
                    8000.0f); // no class minimum
    // The stored -1 is read as an unsigned 32-bit number. A float can't hold 4294967295 exactly,
    // so both sides of the comparison round to 4294967296.
    EXPECT_FLOAT_EQ(part_durability(c, OwnedPart{.garage = 0, .tune = 0, .kind = 5, .part = 3, .name = {}}),
                    4294967295.0f);
    EXPECT_EQ(option_sockets(c, OwnedPart{.garage = 0, .tune = 0, .kind = 5, .part = 0, .name = {}}), 1);
    EXPECT_EQ(option_sockets(c, OwnedPart{.garage = 0, .tune = 0, .kind = 5, .part = 1, .name = {}}), 3);
    EXPECT_EQ(option_camo_frames(c, OwnedPart{.garage = 0, .tune = 0, .kind = 5, .part = 0, .name = {}}), 20);
    EXPECT_EQ(option_camo_recharge(c, OwnedPart{.garage = 0, .tune = 0, .kind = 5, .part = 1, .name = {}}),
              300);
    // The row stores 200, and the result is capped at 100. The 70 checked next lies under the cap
    // and passes unchanged.
    EXPECT_FLOAT_EQ(
        option_laser_reduction(c, OwnedPart{.garage = 0, .tune = 0, .kind = 5, .part = 2, .name = {}}),
        100.0f);
    EXPECT_FLOAT_EQ(
        option_laser_reduction(c, OwnedPart{.garage = 0, .tune = 0, .kind = 5, .part = 1, .name = {}}),
        70.0f);
}

TEST(PartStats, WrongKindMissingRowAndPastTheEnd)
{
    const PartCatalogue c = test_catalogue();
    // Row 0 exists in the leg table, but a kind that doesn't fit the question gives 0 instead of
    // reading some other table's row.
    EXPECT_EQ(weapon_shots(c, OwnedPart{.garage = 0, .tune = 0, .kind = 1, .part = 0, .name = {}}), 0);
    EXPECT_EQ(leg_capacity(c, OwnedPart{.garage = 0, .tune = 0, .kind = 0, .part = 0, .name = {}}), 0.0f);
    EXPECT_EQ(part_weight(c, OwnedPart{.garage = 0, .tune = 0, .kind = 6, .part = 0, .name = {}}), 0.0f);
    // A negative row means no part and gives 0. It must not be treated like a row past the end,
    // which falls back to row 0 and would give 1000 here.
    EXPECT_EQ(part_weight(c, OwnedPart{.garage = 0, .tune = 0, .kind = 0, .part = -1, .name = {}}), 0.0f);
    EXPECT_EQ(option_sockets(c, OwnedPart{.garage = 0, .tune = 0, .kind = 5, .part = -1, .name = {}}), 0);
    EXPECT_EQ(part_durability(c, OwnedPart{.garage = 0, .tune = 0, .kind = 2, .part = 0, .name = {}}), 0.0f);
    // A row past the end of its table reports the first row's stats.
    EXPECT_EQ(weapon_shots(c, OwnedPart{.garage = 0, .tune = 0, .kind = 2, .part = 40, .name = {}}), 3);
    EXPECT_FLOAT_EQ(part_weight(c, OwnedPart{.garage = 0, .tune = 0, .kind = 0, .part = 9, .name = {}}),
                    1000.0f);
    EXPECT_EQ(option_sockets(c, OwnedPart{.garage = 0, .tune = 0, .kind = 5, .part = 200, .name = {}}), 1);
    // With no rows at all there is no first row to fall back to, so even row 0 has to give 0.
    PartCatalogue empty;
    EXPECT_EQ(part_weight(empty, OwnedPart{.garage = 0, .tune = 0, .kind = 0, .part = 0, .name = {}}), 0.0f);
}

TEST(PartStats, Prices)
{
    const PartCatalogue c = test_catalogue();
    struct Case {
        int kind, row, tune;
        float expected;
    };
    // The columns are kind, row, tune and expected price. Unknown kinds (8 and -1) and negative
    // rows cost 0.
    const Case cases[] = {
        {0, 0, 0, 10.0f},                                    // integer curve: base 10.9 truncated
        {0, 0, 99, 109.0f},        {5, 1, 0, 4294967295.0f}, // plain price -1 as unsigned
        {5, 1, 50, 4294967295.0f},                           // plain prices have no tune
        {6, 0, 0, 15.0f},          {7, 1, 0, 25.0f},
        {7, 9, 0, 0.0f}, // past the end: the first sticker
        {8, 0, 0, 0.0f},           {-1, 0, 0, 0.0f},
        {4, -1, 0, 0.0f},
    };
    for (const Case& k : cases) {
        EXPECT_FLOAT_EQ(part_price(c, k.kind, k.row, k.tune), k.expected) << k.kind << " " << k.row;
    }
}

// The position in this array is the number a GarageBuild stores, while .part is the catalogue row.
// The two differ on purpose: slot 0 holds body row 1, and slot 3 holds option row 1.
std::array<OwnedPart, kOwnedPartSlotCount> garage_slots()
{
    std::array<OwnedPart, kOwnedPartSlotCount> slots{};
    slots.fill(empty_owned_part());
    slots[0] = OwnedPart{.garage = 0, .tune = 0, .kind = 0, .part = 1, .name = {}};  // class-3 body
    slots[1] = OwnedPart{.garage = 0, .tune = 99, .kind = 1, .part = 0, .name = {}}; // leg
    slots[2] =
        OwnedPart{.garage = 0, .tune = 0, .kind = 5, .part = 0, .name = {}}; // option: sockets 0, laser 60
    slots[3] =
        OwnedPart{.garage = 0, .tune = 0, .kind = 5, .part = 1, .name = {}}; // option: sockets 3, laser 70
    slots[4] = OwnedPart{.garage = 0, .tune = 0, .kind = 5, .part = -1, .name = {}}; // option without a row
    slots[5] = OwnedPart{.garage = 0, .tune = 0, .kind = 2, .part = 0, .name = {}};
    slots[6] = OwnedPart{.garage = 0, .tune = 0, .kind = 3, .part = 0, .name = {}};
    slots[7] = OwnedPart{.garage = 0, .tune = 0, .kind = 4, .part = 0, .name = {}};
    return slots;
}

TEST(BuildTotals, GarageBuildTotals)
{
    const PartCatalogue c = test_catalogue();
    const auto slots = garage_slots();
    GarageBuild build = empty_garage_build();
    build.body = 0;
    build.leg = 1;
    // Slot 2 is listed twice and counts twice, hence 2 sockets and 20 + 20 = 40 camo frames. Slot
    // 4 has no catalogue row, and -1 and 300 name no slot, so those entries add nothing.
    build.option = {2, 2, 4, -1, 300, -1, -1, -1, -1, -1};
    EXPECT_EQ(build_option_sockets(c, slots, build), 2); // two options with sockets 0
    EXPECT_EQ(build_camo_frames(c, slots, build), 40);
    build.option = {2, 3, -1, -1, -1, -1, -1, -1, -1, -1};
    // The sum of 130 is capped as a whole, after adding.
    EXPECT_FLOAT_EQ(build_laser_reduction(c, slots, build), 100.0f); // 60 + 70
    // The stored 0 counts as 1 and the stored 3 as 3, together 4.
    EXPECT_EQ(build_option_sockets(c, slots, build), 4);
    EXPECT_EQ(build_camo_recharge(c, slots, build), 300);
    EXPECT_FLOAT_EQ(build_leg_capacity(c, slots, build), 3990.0f);
    EXPECT_EQ(build_body_sockets(c, slots, build), 0); // body 1 has no sockets curve
    // Class-3 body whose curve gives 8000 and a leg whose curve gives 50: 9000 + 100,
    // plus the option durability 10.
    EXPECT_FLOAT_EQ(garage_build_durability(c, slots, build), 9110.0f);
    // Filled only now, after the durability check. The expected weight below lists body, leg,
    // chip, arm weapon, back weapon and option in that order; option row 1 has no weight set and
    // adds nothing.
    build.arm[0] = 5;
    build.back[0] = 6;
    build.chip = 7;
    EXPECT_FLOAT_EQ(garage_build_weight(c, slots, build), 1500.0f + 700.0f + 5.0f + 40.0f + 60.0f + 1.5f);

    const GarageBuild empty = empty_garage_build();
    EXPECT_EQ(build_leg_capacity(c, slots, empty), 0.0f);
    EXPECT_EQ(build_body_sockets(c, slots, empty), 0);
    EXPECT_EQ(garage_build_durability(c, slots, empty), 0.0f);
    EXPECT_EQ(garage_build_weight(c, slots, empty), 0.0f);
}

TEST(BuildTotals, ClassMinimumsOfBuildDurability)
{
    struct Case {
        int body_class;
        float minimum;
    };
    // Only the low byte of the class picks the minimum: 256 becomes 0 and gets 6000, while -1
    // becomes 255 and gets the 100 used for classes 6 and 255.
    const Case cases[] = {{0, 6000},  {1, 4500}, {2, 7500},  {3, 9000},   {4, 9000},
                          {5, 10500}, {6, 100},  {255, 100}, {256, 6000}, {-1, 100}};
    for (const Case& k : cases) {
        PartCatalogue c;
        c.bodies.resize(1);
        c.bodies[0].body_class = k.body_class; // only the low 8 bits count
        // 50 lies below the smallest minimum in the list, so the result is the minimum in each
        // case. The 20000 used later lies above the largest, 10500.
        c.bodies[0].durability = flat(50, 1);
        ResolvedBuild build;
        build.body = 0;
        EXPECT_EQ(build_durability(c, build), int32_t(k.minimum)) << k.body_class;
        // A curve above the minimum wins.
        c.bodies[0].durability = flat(20000, 1);
        EXPECT_EQ(build_durability(c, build), 20000) << k.body_class;
    }
    EXPECT_FLOAT_EQ(body_class_min_durability(-1), 100.0f);
    EXPECT_FLOAT_EQ(leg_min_durability(), 100.0f);

    // A leg alone counts at least 100; no body, no leg: 0.
    PartCatalogue c = test_catalogue();
    // Here the fields are catalogue rows, not slot numbers. The leg curve gives 50, which the leg
    // minimum raises to 100.
    ResolvedBuild build;
    build.leg = 0;
    EXPECT_EQ(build_durability(c, build), 100);
    EXPECT_EQ(build_durability(c, ResolvedBuild{}), 0);
}

TEST(BuildTotals, HugeOptionDurabilitiesDoNotOverflowTheTruncation)
{
    PartCatalogue c = test_catalogue();
    ResolvedBuild build;
    // Ten times option row 3 sums to about 42.9 billion, far outside int32_t. Converting such a
    // float directly is undefined in C++, so this fixes INT32_MIN as the result callers can count
    // on.
    build.option_rows = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    EXPECT_EQ(build_durability(c, build), INT32_MIN);
}

} // namespace
