/*
 * Checks what a load of the story data stores, how lookups answer ids inside and outside the
 * lists, and how tune curves become weights and prices. Tests on RosterLoadTest each load the
 * shared story data, while the failure and format tests first change or remove a table in their
 * own StoryDataCopy. Tables built by hand need roster_fill_derived before their price table can be
 * read. The curve tests hold float_curve_value to a model written here in the same arithmetic, and
 * int_curve_value in turn is the reference for every price table entry.
 */
#include "tables/roster_tables.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "story_data.h"
#include "tables/part_catalogue.h"

namespace {

using story_test::StoryDataCopy;

// GoogleTest builds a new fixture for each test, so every TEST_F here works on its own load and
// can't see changes made by another.
class RosterLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp keeps the test body from running, so the tests can index the
        // lists without asking first whether the load worked.
        ASSERT_TRUE(load_roster_tables(tables_, story_test::story_data_dir(), error_)) << error_;
    }

    RosterTables tables_;
    std::string error_;
};

TEST_F(RosterLoadTest, OpponentsAndPilots)
{
    ASSERT_EQ(tables_.opponents.size(), 4u);
    EXPECT_EQ(tables_.opponents[0].pilot, 1);
    EXPECT_EQ(tables_.opponents[0].loadout, 2);
    EXPECT_EQ(tables_.opponents[0].ai_profile, 3);
    EXPECT_EQ(tables_.opponents[0].level, 4);
    // Gap rows are 0, 0, 4, 0; a listed row reads a missing key as 0.
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(tables_.opponents[size_t(i)].pilot, 0);
        EXPECT_EQ(tables_.opponents[size_t(i)].ai_profile, 4);
    }
    // Row 3 is listed but leaves out its profile, hence 0 where the unlisted rows 1 and 2 hold 4.
    // The two kinds of missing value must stay apart.
    EXPECT_EQ(tables_.opponents[3].ai_profile, 0);
    EXPECT_EQ(tables_.opponents[3].level, 7);
    // An index outside the list falls back to row 0 and doesn't wrap: 7 modulo 4 would have picked
    // row 3. Comparing addresses proves that the table's own row is returned, not an equal copy.
    EXPECT_EQ(&roster_opponent(tables_, 7), &tables_.opponents[0]);
    EXPECT_EQ(&roster_opponent(tables_, -1), &tables_.opponents[0]);
    EXPECT_EQ(&roster_opponent(tables_, 3), &tables_.opponents[3]);

    ASSERT_EQ(tables_.pilots.size(), 2u);
    const BattlePilotRow& pilot = tables_.pilots[0];
    EXPECT_EQ(pilot.identity, 1);
    EXPECT_EQ(pilot.gantrek_identity, 2);
    EXPECT_EQ(pilot.team, -1);
    EXPECT_EQ(pilot.f_06, 6);
    EXPECT_EQ(pilot.destruction_base, 100.0f);
    EXPECT_EQ(pilot.destruction_at_max, 200.0f);
    EXPECT_EQ(pilot.destruction_mid, 50);
    EXPECT_EQ(pilot.destruction_negative, -1);
    EXPECT_EQ(pilot.reaction, 3);
    EXPECT_EQ(pilot.f_1a, 0x1a);
    // With two pilots, 2 is the first index past the end, so this catches an off-by-one in the
    // range check.
    EXPECT_EQ(&roster_pilot(tables_, 2), &tables_.pilots[0]);
}

TEST_F(RosterLoadTest, Loadouts)
{
    ASSERT_EQ(tables_.loadouts.size(), 5u);
    // Names live in a list of their own, indexed by loadout id like the rows, so both must grow
    // together when an id leaves a gap.
    ASSERT_EQ(tables_.loadout_names.size(), 5u);
    EXPECT_EQ(tables_.loadout_names[0], "Test Walker");
    EXPECT_EQ(tables_.loadout_names[1], "");
    EXPECT_EQ(tables_.loadout_names[2], "Bare Frame");
    EXPECT_EQ(tables_.loadout_names[3], "AB");
    EXPECT_EQ(tables_.loadout_names[4], ""); // the later row for id 4 has no name

    const BattleLoadoutRow& walker = tables_.loadouts[0];
    EXPECT_EQ(walker.body.id, 0);
    EXPECT_EQ(walker.body.tune, 10);
    EXPECT_EQ(walker.leg.id, 1);
    EXPECT_EQ(walker.leg.tune, -20);
    // Each weapon sublist is (slot-name ROW TUNE): row and tune follow the head.
    const int16_t rows[4] = {0, 1, 0, 0};
    // The tunes cover both signs, zero and the top value 99, so a lost sign or a tune read from
    // the wrong position shows up.
    const int8_t tunes[4] = {5, -5, 0, 99};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(walker.weapons[k].id, rows[k]) << k;
        EXPECT_EQ(walker.weapons[k].tune, tunes[k]) << k;
    }
    EXPECT_EQ(walker.chip.tune, 3);
    EXPECT_EQ(walker.color, 4);
    EXPECT_EQ(walker.sticker, 5);
    EXPECT_EQ(walker.options[1], 1);
    EXPECT_EQ(walker.options[2], -1);

    // A grown row is all zero, weapons included.
    EXPECT_EQ(tables_.loadouts[1].weapons[0].id, 0);
    EXPECT_EQ(tables_.loadouts[1].options[0], 0);
    // Two weapon sublists: slots 3 and 4 are empty.
    const BattleLoadoutRow& bare = tables_.loadouts[2];
    EXPECT_EQ(bare.weapons[0].id, 1);
    EXPECT_EQ(bare.weapons[1].tune, 2);
    // An empty slot holds id -1, because 0 is a real weapon row. A gap row, with its zeros,
    // therefore names weapon row 0 in each slot, while this loadout has nothing in its last two.
    EXPECT_EQ(bare.weapons[2].id, -1);
    EXPECT_EQ(bare.weapons[2].tune, 0);
    EXPECT_EQ(bare.weapons[3].id, -1);
    // Sublists are taken in order, whatever their heads say.
    const BattleLoadoutRow& ab = tables_.loadouts[3];
    EXPECT_EQ(ab.weapons[0].id, 1);
    EXPECT_EQ(ab.weapons[0].tune, 4);
    EXPECT_EQ(ab.weapons[1].id, 0);
    EXPECT_EQ(ab.weapons[1].tune, -2);
    EXPECT_EQ(ab.weapons[2].id, -1);
    // A later row with the same id replaces the whole loadout.
    EXPECT_EQ(tables_.loadouts[4].leg.id, 3);
    EXPECT_EQ(tables_.loadouts[4].body.id, 0);
    // Replacement isn't a merge: this slot is empty because the later row lists no weapon for it,
    // whatever the earlier row held.
    EXPECT_EQ(tables_.loadouts[4].weapons[0].id, -1);
    EXPECT_EQ(&roster_loadout(tables_, 5), &tables_.loadouts[0]);
}

TEST_F(RosterLoadTest, DisplayNames)
{
    ASSERT_EQ(tables_.identity_names.size(), 3u);
    EXPECT_EQ(tables_.identity_names[0], "Pilot Zero"); // empty name_en falls back
    EXPECT_EQ(tables_.identity_names[1], "");
    EXPECT_EQ(tables_.identity_names[2], "Plain Name");
    // Sprites have one entry for each identity, gaps included, so the same identity id indexes
    // both lists.
    ASSERT_EQ(tables_.identity_sprites.size(), 3u);
    EXPECT_EQ(tables_.identity_sprites[0], 12);
    EXPECT_EQ(tables_.identity_sprites[2], 0);

    // Team names sit one place after their id: id 0 is "Team A" at index 1, and id 2 is "Team C"
    // at index 3. The empty string at index 2 is the gap left by id 1.
    const std::vector<std::string> teams = {"Loners", "Team A", "", "Team C"};
    EXPECT_EQ(tables_.team_names, teams);

    ASSERT_EQ(tables_.tournament_names.size(), 57u); // no upper bound of 56 here
    EXPECT_EQ(tables_.tournament_names[0], "Gravel Cup");
    EXPECT_EQ(tables_.tournament_names[4], "");
    EXPECT_EQ(tables_.tournament_names[56], "Past The End");

    // The length is the highest listed id plus one, 28 + 1 = 29, and not the number of rows in the
    // file.
    ASSERT_EQ(tables_.rule_names.size(), 29u);
    EXPECT_EQ(tables_.rule_names[0], "Open");
    EXPECT_EQ(tables_.rule_names[27], ""); // nil
    EXPECT_EQ(tables_.rule_names[28], "Beyond");
    EXPECT_EQ(tables_.rule_subtitles[0], "Anyone enters");
    // A rule can have a subtitle without a name: row 27 keeps "Sub" although its name is nil, so
    // neither text may depend on the other.
    EXPECT_EQ(tables_.rule_subtitles[27], "Sub");
}

TEST_F(RosterLoadTest, PartRows)
{
    ASSERT_EQ(tables_.bodies.size(), 1u);
    const RosterPartRow& body = tables_.bodies[0];
    EXPECT_EQ(body.kind, 3);
    EXPECT_TRUE(body.weight.present);
    EXPECT_EQ(body.weight.base, 100.0f);
    EXPECT_EQ(body.weight.mid, 50);
    // The scale for negative tunes is signed; -1 makes a negative tune take away what the same
    // positive tune would add.
    EXPECT_EQ(body.weight.negative, -1);
    // A plain number is the base; the rest keep their defaults.
    EXPECT_TRUE(body.durability.present);
    EXPECT_EQ(body.durability.base, 12.5f);
    EXPECT_EQ(body.durability.at_max, 0.0f);
    EXPECT_EQ(body.durability.negative, 1);
    // A curve list of three values reads mid and negative as 0.
    EXPECT_TRUE(body.capacity.present);
    EXPECT_EQ(body.capacity.at_max, 3.0f);
    EXPECT_EQ(body.capacity.mid, 0);
    // A scale of 0 here differs from the default of 1 above: by the curve formula a negative tune
    // then leaves the base unchanged, where the default would raise it just like a positive one.
    EXPECT_EQ(body.capacity.negative, 0);

    EXPECT_EQ(tables_.legs[0].kind, 4); // the first value of "geometry"
    EXPECT_EQ(tables_.legs[1].kind, 21);
    // Without the key the curve is marked absent but keeps its default scale of 1, so readers have
    // to look at present to tell a missing curve from one that is really zero.
    EXPECT_FALSE(tables_.legs[1].price.present);
    EXPECT_EQ(tables_.legs[1].price.negative, 1);
    EXPECT_EQ(tables_.arm_weapons[1].kind, 3);
    EXPECT_EQ(tables_.back_weapons[0].kind, 7);
    EXPECT_EQ(tables_.chips[0].kind, -1);
    // Options carry plain numbers for weight and price in place of curves, which is why the weight
    // curve stays absent and the tune has no part in an option's price.
    const RosterPartRow& option = tables_.options[1];
    EXPECT_EQ(option.kind, -1);
    EXPECT_EQ(option.plain_weight, 3);
    EXPECT_EQ(option.plain_price, 16);
    EXPECT_EQ(option.camo_frames, 15);
    EXPECT_FALSE(option.weight.present);
}

TEST_F(RosterLoadTest, PartLookups)
{
    // The part lookups treat the two ends differently. An index past the end falls back to row 0,
    // but a negative one means that no part is fitted and gives nullptr, so callers must test the
    // pointer.
    EXPECT_EQ(roster_body_row(tables_, 0), &tables_.bodies[0]);
    EXPECT_EQ(roster_body_row(tables_, 5), &tables_.bodies[0]);
    EXPECT_EQ(roster_body_row(tables_, -1), nullptr);
    EXPECT_EQ(roster_leg_row(tables_, 1), &tables_.legs[1]);
    // The first argument after the tables is the weapon slot, which chooses the list: slots below
    // 2, negative ones included, read arm weapons, and 2 reads back weapons.
    EXPECT_EQ(roster_weapon_row(tables_, 1, 1), &tables_.arm_weapons[1]);
    EXPECT_EQ(roster_weapon_row(tables_, -3, 1), &tables_.arm_weapons[1]);
    EXPECT_EQ(roster_weapon_row(tables_, 2, 1), &tables_.back_weapons[0]);
    // A negative id gives nullptr even for a slot number outside the four a loadout has.
    EXPECT_EQ(roster_weapon_row(tables_, 9, -1), nullptr);
    EXPECT_EQ(roster_option_row(tables_, 2), &tables_.options[0]);
    EXPECT_EQ(roster_option_row(tables_, -1), nullptr);
}

TEST_F(RosterLoadTest, ClassesWeightOptionsAndPrices)
{
    const BattleLoadoutRow& walker = tables_.loadouts[0];
    EXPECT_EQ(roster_body_class(tables_, walker), 3);
    EXPECT_EQ(roster_body_class_or_none(tables_, walker), 3);
    EXPECT_EQ(roster_leg_kind(tables_, walker), 21);
    // The class comes from the leg kind: the walker's kind 21 maps to class 0 in the table that
    // LegClassOfEveryKind spells out.
    EXPECT_EQ(roster_leg_class(tables_, walker), 0);
    const BattleLoadoutRow& bare = tables_.loadouts[2];
    EXPECT_EQ(roster_body_class(tables_, bare), -1);
    // A build without a body reads as -1 from one function and as 7 from the other, so the two
    // aren't interchangeable when a class is compared.
    EXPECT_EQ(roster_body_class_or_none(tables_, bare), 7);
    EXPECT_EQ(roster_leg_kind(tables_, bare), -1);
    // No leg gives 8, although leg_class_of(-1) gives 0. The missing leg must be handled before
    // the kind is mapped, or the build would pass as class 0.
    EXPECT_EQ(roster_leg_class(tables_, bare), 8);

    // body 110 (tune 10), leg 30, chip 1.5, weapons 10 + 5 + 20 + 20, options 7 + 3.
    // Read with the slot name as the row, arm_b would weigh arm row 0 (10), not row 1 (5).
    EXPECT_EQ(roster_build_weight(tables_, walker), 206.5f);
    // weapons 5 (tune 1) + 10, no body, leg, chip or options.
    EXPECT_EQ(roster_build_weight(tables_, bare), 15.0f);
    EXPECT_EQ(roster_options_total(tables_, walker), 45);
    EXPECT_EQ(roster_options_total(tables_, bare), 0);

    // Each case holds the arguments of one price query and the price expected for it.
    struct Case {
        int kind;
        int32_t id;
        int32_t tune;
        int32_t price;
    };
    // Price queries follow the lookup rules: body id 3 is past the end and costs row 0's base of
    // 1000, while id -1 costs nothing. Tune 25 adds 250 to that base. The option returns its plain
    // price of 16, and kinds that carry no price, such as the colour or -1, give 0 instead of
    // indexing outside the price lists.
    const Case cases[] = {
        {kPartBody, 0, 25, 1250},     {kPartBody, 3, 0, 1000},
        {kPartBody, -1, 0, 0},        {kPartLeg, 0, 50, 150},
        {kPartArmWeapon, 1, 99, 399}, {kPartArmWeapon, 9, 0, 0},
        {kPartArmWeapon, -1, 0, 0},   {kPartBackWeapon, 0, 0, 0},
        {kPartChip, 0, -99, 80},      {kPartChip, 5, 0, 80},
        {kPartOption, 1, 0, 16},      {kPartOption, -1, 0, 0},
        {kPartColor, 0, 0, 0},        {-1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roster_part_price(tables_, c.kind, c.id, c.tune), c.price) << c.kind << " " << c.id;
    }
}

TEST(RosterTables, EmptyListsGiveFixedRowsAndNoParts)
{
    // A const object that was never loaded shows that queries neither need nor perform any setup.
    const RosterTables tables;
    const BattleOpponentRow& opponent = roster_opponent(tables, 0);
    // The fixed opponent has the same profile 4 as a gap row in a loaded list. Lookups that return
    // a reference need such a row to point at, while the part lookups can answer nullptr.
    EXPECT_EQ(opponent.ai_profile, 4);
    EXPECT_EQ(opponent.pilot, 0);
    EXPECT_EQ(roster_loadout(tables, 2).body.id, 0);
    EXPECT_EQ(roster_pilot(tables, -1).team, 0);
    EXPECT_EQ(roster_body_row(tables, 0), nullptr);
    EXPECT_EQ(roster_weapon_row(tables, 3, 0), nullptr);
    // No derived price list exists yet, so the query must check the list's size before it reads an
    // entry.
    EXPECT_EQ(roster_part_price(tables, kPartChip, 0, 0), 0);
    BattleLoadoutRow loadout;
    // The option id is positive but has no row behind it. It must add nothing to the weight, and
    // falling back to row 0 isn't possible in an empty list.
    loadout.options[0] = 3;
    EXPECT_EQ(roster_build_weight(tables, loadout), 0.0f);
    EXPECT_EQ(roster_leg_class(tables, loadout), 8);
}

// Pins the whole mapping from leg kind to class, so that a changed or shifted entry is reported
// with its kind.
TEST(RosterTables, LegClassOfEveryKind)
{
    // The position is the kind: kind 4 gives class 7, and kind 20 gives class 4. Classes repeat,
    // so a kind can't be recovered from its class.
    const int32_t classes[22] = {0, 1, 3, 5, 7, 0, 1, 2, 4, 6, 7, 0, 1, 3, 5, 6, 7, 1, 7, 7, 4, 0};
    for (int32_t kind = 0; kind < 22; ++kind) {
        EXPECT_EQ(leg_class_of(kind), classes[kind]) << kind;
    }
    // Kinds outside 0 to 21 give class 0, the same answer as for valid kinds such as 5, so the
    // result alone doesn't reveal a bad kind.
    EXPECT_EQ(leg_class_of(-1), 0);
    EXPECT_EQ(leg_class_of(1000), 0);
}

// The curve written out in single precision, as the roster evaluates it.
float model_term(float t, float mid, float at_mid, float at_max, float span, float scale)
{
    // With mid at 0 the first segment has no width, and this branch keeps mid from being a
    // divisor. One straight line runs from 0 to at_max at tune 99.
    if (mid == 0.0f) {
        return t / 99.0f * at_max * scale;
    }
    // Here the second segment has no width and 99 - mid would be a zero divisor, so at_mid is
    // reached at tune 99 and at_max plays no part.
    if (mid == 99.0f) {
        return t / 99.0f * at_mid * scale;
    }
    // The order of operations matters as well as the formula: dividing first and multiplying
    // afterwards rounds at the same points as the tested code, which the exact comparisons need.
    if (t < mid) {
        return t / mid * at_mid * scale;
    }
    // A tune equal to mid lands here and gives exactly at_mid, so the segments join. With mid 50,
    // at_mid 50 and at_max 200, tune 99 gives 49 / 49 * 150 + 50 = 200.
    return ((t - mid) / (99.0f - mid) * span + at_mid) * scale;
}

// The curve is evaluated on the magnitude of the tune, and the sign only selects the scale. The
// tune must be above the lowest int32_t, whose std::abs overflows, so EdgeCurves checks that value
// without this model.
float model_float(const RosterCurve& c, int32_t tune)
{
    const float scale = tune < 0 ? float(c.negative) : 1.0f;
    return c.base +
           model_term(float(std::abs(tune)), float(c.mid), c.at_mid, c.at_max, c.at_max - c.at_mid, scale);
}

TEST(RosterCurves, FloatAndIntegerValues)
{
    // In order: base, at_mid, at_max, mid, negative, present. Tune 50 thus adds 50, tune 99 adds
    // 200, and negative tunes subtract the same amounts.
    const RosterCurve curve{100.0f, 50.0f, 200.0f, 50, -1, true};
    struct Case {
        int32_t tune;
        float value;
        int32_t integer;
    };
    // At -99 the float value is 100 - 200 = -100 and the integer form stops at 0. Tune 281 has the
    // low byte 281 - 256 = 25, hence the same integer as tune 25.
    const Case cases[] = {
        {0, 100.0f, 100}, {25, 125.0f, 125}, {50, 150.0f, 150}, {99, 300.0f, 300},
        {-25, 75.0f, 75}, {-99, -100.0f, 0}, {281, 0.0f, 125},  {-50, 50.0f, 50},
    };
    for (const Case& c : cases) {
        // The float column for 281 is a filler that this range test keeps from being read; the
        // float curve at that tune is checked after the loop.
        if (c.tune >= -99 && c.tune <= 99) {
            EXPECT_EQ(float_curve_value(curve, c.tune), c.value) << c.tune;
            EXPECT_EQ(float_curve_value(curve, c.tune), model_float(curve, c.tune)) << c.tune;
        }
        EXPECT_EQ(int_curve_value(curve, c.tune), c.integer) << c.tune;
    }
    // Past 99 the float curve's segment extends; the integer curve reads the low byte.
    EXPECT_EQ(float_curve_value(curve, 281), model_float(curve, 281));

    // Fractions in single precision, left to right, at tunes across both segments.
    const RosterCurve odd{10.3f, 7.7f, 33.1f, 33, -2, true};
    // At tune 25 the float form gives about 16.13, but the integer form works from 10 and 7 and
    // gets 15.30, cut to 15. Cutting only the final result would give 16.
    for (const int32_t tune : {25, 50, 99, -25, 33, -33, 1, -99}) {
        EXPECT_EQ(float_curve_value(odd, tune), model_float(odd, tune)) << tune;
        // The integer form cuts base 10, at_mid 7 and at_max 33 first, and never rounds.
        const RosterCurve cut{10.0f, 7.0f, 33.0f, 33, -2, true};
        const float model = model_float(cut, tune);
        // Conversion to int32_t drops the fraction, so 15.9 would still be 15. Negative results
        // become 0 before the conversion.
        EXPECT_EQ(int_curve_value(odd, tune), model < 0.0f ? 0 : int32_t(model)) << tune;
    }
}

// Covers the places where the integer form leaves the float form: wrapped differences, the cap of
// 100000000 and the bases it can't represent. In the last check the scale is 1, so the magnitude
// 2147483648 is added to the base, and the result has to exceed 2.0e9.
TEST(RosterCurves, EdgeCurves)
{
    // at_max below at_mid: the unsigned span sends the second segment to the top.
    const RosterCurve falling{100.0f, 50.0f, 20.0f, 50, -1, true};
    // Tune 49 is still in the first segment: 49 / 50 * 50 + 100 = 149, so the falling span has no
    // effect yet.
    EXPECT_EQ(int_curve_value(falling, 49), 149);
    // The span 20 - 50 wraps to 4294967266, and 10 / 49 of that is far above the cap. The float
    // form keeps the sign and falls to 100 + 20 = 120 at tune 99.
    EXPECT_EQ(int_curve_value(falling, 60), 100000000);
    EXPECT_EQ(float_curve_value(falling, 99), 120.0f);
    // mid 0 uses at_max only, mid 99 at_mid only.
    EXPECT_EQ(int_curve_value(RosterCurve{1.0f, 500.0f, 99.0f, 0, -1, true}, 99), 100);
    // The 500 marks the point that must be ignored; the other gives 99 / 99 * 99 + 1 = 100.
    EXPECT_EQ(int_curve_value(RosterCurve{1.0f, 99.0f, 500.0f, 99, -1, true}, 99), 100);
    // Values above the cap, negative bases and a default curve.
    EXPECT_EQ(int_curve_value(RosterCurve{2e9f, 0.0f, 0.0f, 0, 1, true}, 0), 100000000);
    EXPECT_EQ(int_curve_value(RosterCurve{-5.0f, 0.0f, 0.0f, 0, 1, true}, 0), 100000000); // wraps unsigned
    // Base, both points and mid are all 0 in a default curve, so any tune gives 0 and the zero mid
    // mustn't cause a division.
    EXPECT_EQ(int_curve_value(RosterCurve{}, -50), 0);
    EXPECT_EQ(float_curve_value(RosterCurve{}, 50), 0.0f);
    // The magnitude of the lowest tune is taken without overflow.
    EXPECT_GT(
        float_curve_value(RosterCurve{1.0f, 0.0f, 99.0f, 0, 1, true}, std::numeric_limits<int32_t>::min()),
        2.0e9f);
}

// The price table is worked out once a row; each entry must equal the curve read at its
// tune, across the segment forms, scales and wrapped or capped values, and across a
// random sweep of curves whose mids fall before, inside and past the tune range.
TEST(RosterCurves, PriceTableMatchesTheCurveAtEveryTune)
{
    std::vector<RosterCurve> curves = {
        {1000.0f, 2000.0f, 3000.0f, 50, -1, true}, {10.3f, 7.7f, 33.1f, 33, -2, true},
        {1.0f, 500.0f, 99.0f, 0, 1, true},         {1.0f, 99.0f, 500.0f, 99, 3, true},
        {100.0f, 50.0f, 20.0f, 50, -1, true},      {2e9f, 1e9f, 3e9f, 1, 0, true},
        {-5.0f, -7.5f, 1e30f, 98, 1, true},        {0.5f, 1.0f, 2.0f, 200, -3, true},
        {7.0f, 3.0f, 9.0f, -4, 2, true},           {1.0f, 2.0f, 3.0f, 128, 1, true},
        {1.0f, 2.0f, 3.0f, 129, -1, true},         {},
    };
    // The fixed seed repeats the same sweep on each run with the same standard library, so a
    // reported id can be looked up again.
    std::mt19937 random(20261230);
    std::uniform_real_distribution<float> value(-2e3f, 2e5f);
    std::uniform_int_distribution<int32_t> mid(-8, 140);
    std::uniform_int_distribution<int32_t> negative(-4, 4);
    for (int i = 0; i < 200; ++i) {
        // A braced list is evaluated from left to right, so the draws fill the fields in a fixed
        // order. Passing them as ordinary function arguments would lose that guarantee.
        curves.push_back({value(random), value(random), value(random), mid(random), negative(random), true});
    }
    RosterTables tables;
    for (const RosterCurve& curve : curves) {
        // The same row goes into all six lists, so one id names the same curve for every kind.
        RosterPartRow row;
        row.price = curve;
        // A value unrelated to the curves, which shows whether options read the plain price and
        // the other kinds leave it alone.
        row.plain_price = 77;
        tables.bodies.push_back(row);
        tables.legs.push_back(row);
        tables.arm_weapons.push_back(row);
        tables.back_weapons.push_back(row);
        tables.chips.push_back(row);
        tables.options.push_back(row);
    }
    // These tables never pass through a load, so the derived prices must be filled here, after the
    // last row has been added.
    roster_fill_derived(tables);
    for (int kind = 0; kind < BattleRoster::kPricedKinds; ++kind) {
        ASSERT_EQ(tables.part_prices[kind].size(), curves.size());
        for (size_t id = 0; id < curves.size(); ++id) {
            for (int t = 0; t < BattlePartPrices::kTunes; ++t) {
                // Array positions start at 0 but tunes start below it, so position kTuneOffset
                // holds tune 0.
                const int32_t tune = t - BattlePartPrices::kTuneOffset;
                const int32_t expected = kind == kPartOption ? 77 : int_curve_value(curves[id], tune);
                // A fatal check stops at the first difference; a wrong formula would otherwise
                // report up to 212 rows times every tune and kind.
                ASSERT_EQ(tables.part_prices[kind][id].by_tune[t], expected)
                    << kind << " " << id << " " << tune;
            }
        }
    }
}

TEST(RosterTables, EmptyRosterFailsWithTheExtractionHint)
{
    StoryDataCopy data;
    // A file with only a comment still parses, so the failure below comes from the missing
    // opponents and not from a syntax error.
    data.write_table("opponents.sexp", ";; nobody\n");
    RosterTables tables;
    std::string error;
    EXPECT_FALSE(load_roster_tables(tables, data.path(), error));
    EXPECT_EQ(error, "roster tables empty (gs_extract --only tables)");
    EXPECT_EQ(tables.pilots.size(), 2u); // everything else was read
    EXPECT_EQ(tables.options.size(), 2u);
}

TEST(RosterTables, MissingFileStopsTheLoad)
{
    StoryDataCopy data;
    data.remove_table("teams.sexp");
    RosterTables tables;
    std::string error;
    EXPECT_FALSE(load_roster_tables(tables, data.path(), error));
    EXPECT_EQ(error, "can't open " + data.path() + "/tables/teams.sexp");
    // The counts reveal the reading order: identities come before teams and are kept, whereas
    // bodies come later and were never reached.
    EXPECT_EQ(tables.identity_names.size(), 3u);
    EXPECT_TRUE(tables.team_names.empty());
    EXPECT_TRUE(tables.bodies.empty());
}

// The destruction value as the extraction writes it, a curve list under the key, and as
// five values after the key; both give the same pilot.
TEST(RosterTables, DestructionValueForms)
{
    struct Case {
        const char* value;
        float base;
        float at_mid;
        float at_max;
        int mid;
        int negative;
    };
    // Mid is kept as an unsigned byte, so -1 reads as 255, and the scale as a signed byte, so 255
    // reads as -1. Values missing from either form are 0. The literal 2147483647.0f rounds to the
    // same float as the parsed number.
    const Case cases[] = {
        {"(destruction_value (curve 500 1000 3000 50 0))", 500.0f, 1000.0f, 3000.0f, 50, 0},
        {"(destruction_value (curve -7 0 2147483647 -1 -128))", -7.0f, 0.0f, 2147483647.0f, 255, -128},
        {"(destruction_value (curve 9 8))", 9.0f, 8.0f, 0.0f, 0, 0},
        {"(destruction_value 100 50 200 50 255)", 100.0f, 50.0f, 200.0f, 50, -1},
        {"(destruction_value)", 0.0f, 0.0f, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        StoryDataCopy data;
        // Keys stand before and after the tested value, so a form that consumes too much or too
        // little also spoils the identity or the reaction.
        data.write_table("pilots.sexp",
                         std::string("(pilot (id 0) (identity 4) ") + c.value + " (reaction 3))\n");
        RosterTables tables;
        std::string error;
        ASSERT_TRUE(load_roster_tables(tables, data.path(), error)) << error;
        // One row in place of the usual two confirms that write_table replaced the file instead of
        // adding to it.
        ASSERT_EQ(tables.pilots.size(), 1u);
        const BattlePilotRow& pilot = tables.pilots[0];
        EXPECT_EQ(pilot.identity, 4) << c.value;
        EXPECT_EQ(pilot.destruction_base, c.base) << c.value;
        EXPECT_EQ(pilot.destruction_at_mid, c.at_mid) << c.value;
        EXPECT_EQ(pilot.destruction_at_max, c.at_max) << c.value;
        EXPECT_EQ(pilot.destruction_mid, c.mid) << c.value;
        EXPECT_EQ(pilot.destruction_negative, c.negative) << c.value;
        EXPECT_EQ(pilot.reaction, 3) << c.value;
    }
}

TEST(RosterTables, RowIdsAreBounded)
{
    StoryDataCopy data;
    // The id 2147483647 is the hardest case, since id + 1 no longer fits an int. The last row has
    // the highest id accepted, and its level 9 tells it apart from the refused rows.
    data.write_table("opponents.sexp", "(opponent (id 70000) (level 1))\n"
                                       "(opponent (id 2147483647) (level 1))\n"
                                       "(opponent (id -5) (level 1))\n"
                                       "(opponent (id 0x10) (level 1))\n"
                                       "(opponent (id 65535) (level 9))\n");
    data.write_table("teams.sexp", "(team (id 65535) (name \"Last\"))\n(team (id 70000) (name \"Far\"))\n");
    RosterTables tables;
    std::string error;
    ASSERT_TRUE(load_roster_tables(tables, data.path(), error)) << error;
    ASSERT_EQ(tables.opponents.size(), size_t(kMaxTableRowId) + 1);
    EXPECT_EQ(tables.opponents.back().level, 9);
    // An id written as 0x10 doesn't reach row 16, which still has the level 0 of a gap row.
    EXPECT_EQ(tables.opponents[16].level, 0);
    // One more than the opponents for the same top id, because team names are stored at id + 1.
    ASSERT_EQ(tables.team_names.size(), size_t(kMaxTableRowId) + 2);
    EXPECT_EQ(tables.team_names.back(), "Last");
}

} // namespace
