/*
 * Checks roster_fill_derived, which completes a RosterTables after its rows are set: loadout
 * facts, names, opponent values, the loadout count and the part prices. It has to run before
 * roster_part_price is asked, and after any change to the rows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tables/part_catalogue.h"
#include "tables/roster_tables.h"

namespace {

TEST(RosterDerived, LoadoutsCarryTheFactsTheEntryRulesAsk)
{
    RosterTables tables;
    RosterPartRow body;
    body.kind = 4;
    body.weight.base = 3.0f;
    tables.bodies = {body};
    RosterPartRow leg;
    leg.kind = 9; // leg class 6
    leg.weight.base = 1.5f;
    tables.legs = {leg};
    RosterPartRow option;
    option.plain_weight = 2;
    option.camo_frames = 7;
    tables.options = {option};
    BattleLoadoutRow l;
    l.body.id = 0;
    l.leg.id = 0;
    l.chip.id = -1;
    for (BattleLoadoutRow::Part& w : l.weapons) {
        w.id = -1;
    }
    for (std::int16_t& o : l.options) {
        o = -1;
    }
    // Placed in the fourth entry, so the option is found only if more than the first entry is
    // looked at.
    l.options[3] = 0;
    // This weapon has no id, but its tune must still survive the fill.
    l.weapons[1].tune = 12;
    BattleLoadoutRow bare = l;
    bare.body.id = -1;
    bare.leg.id = -1;
    bare.options[3] = -1;
    tables.loadouts = {l, bare};
    tables.loadout_names = {"first"};
    BattlePilotRow p;
    p.team = 2;
    p.destruction_base = 640.0f;
    tables.pilots = {p};
    tables.opponents = {BattleOpponentRow{0, 1, 3, 10, 0}};

    roster_fill_derived(tables);
    const RosterTables& r = tables;
    ASSERT_EQ(r.loadouts.size(), 2u);
    EXPECT_EQ(r.loadouts[0].body_class, 4);
    EXPECT_EQ(r.loadouts[0].leg_class, 6);
    // Body 3.0, leg 1.5 and the option's plain weight 2 make 6.5.
    EXPECT_EQ(r.loadouts[0].weight, 6.5f);
    EXPECT_EQ(r.loadouts[0].camo_frames, 7);
    EXPECT_EQ(r.loadouts[0].weapons[1].tune, 12);
    EXPECT_EQ(r.loadouts[0].name, "first");
    // Without a part the two classes differ: a missing body gives -1, a missing leg gives 0.
    EXPECT_EQ(r.loadouts[1].body_class, -1);
    EXPECT_EQ(r.loadouts[1].leg_class, 0);
    EXPECT_EQ(r.loadouts[1].weight, 0.0f);
    EXPECT_EQ(r.loadouts[1].camo_frames, 0);
    EXPECT_EQ(r.loadouts[1].name, "first"); // past the names: the first name
    ASSERT_EQ(r.pilots.size(), 1u);
    EXPECT_EQ(r.pilots[0].team, 2);
    EXPECT_EQ(r.pilots[0].destruction_base, 640.0f);
    // Matches the destruction_base of the only pilot.
    EXPECT_EQ(r.opponents[0].value, 640);
}

TEST(RosterDerived, LoadoutCountAndPricesAtEveryTune)
{
    RosterTables tables;
    tables.loadouts.resize(5);
    // price 100 at tune 0, +50 at tune 99; negative tunes take the rise times -1.
    RosterPartRow chip;
    chip.price = RosterCurve{100.0f, 0.0f, 50.0f, 0, -1, true};
    tables.chips = {chip};
    RosterPartRow option;
    option.plain_price = 16;
    tables.options = {option, RosterPartRow{}};
    roster_fill_derived(tables);
    EXPECT_EQ(tables.loadout_count, 5);
    EXPECT_EQ(tables.part_prices[kPartChip].size(), 1u);
    EXPECT_EQ(tables.part_prices[kPartOption].size(), 2u);

    struct Case {
        int kind;
        std::int32_t id;
        std::int8_t tune;
        std::int32_t price;
    };
    // Tunes beyond 99 keep rising: 100 + 50 * 127 / 99 is about 164.1, cut to 164. An id past the
    // end takes the first row's price, a negative id costs 0, and an empty table or unknown kind
    // costs 0 too. Options have one plain price at every tune.
    const Case cases[] = {
        {kPartChip, 0, 0, 100},     {kPartChip, 0, 99, 150}, {kPartChip, 0, -99, 50},
        {kPartChip, 0, 127, 164},   {kPartChip, 3, 99, 150}, {kPartChip, -1, 0, 0},
        {kPartOption, 0, -128, 16}, {kPartOption, 1, 5, 0},  {kPartOption, 7, 5, 16},
        {kPartBody, 0, 0, 0},       {kPartColor, 0, 0, 0},   {-1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roster_part_price(tables, c.kind, c.id, c.tune), c.price) << c.kind << " " << c.id;
    }

    RosterTables empty;
    roster_fill_derived(empty);
    EXPECT_EQ(empty.loadout_count, 0);
}

} // namespace
