/*
 * Checks the conversion of the schedule and roster tables into the forms a battle uses. The tables
 * are filled by hand in memory, with a different value in nearly every field so that a swapped
 * field shows. Most values are copied as they are. Others are worked out for each loadout, such as
 * its weight and classes, or fall back to a default where a row leaves them out.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tables/roster_tables.h"
#include "tables/schedule_tables.h"
#include "world_loaders/battle_roster_from_tables.h"
#include "world_loaders/battle_schedule_from_tables.h"

namespace {

TEST(BattleTables, ScheduleKeepsTournamentsAndPoolHeads)
{
    ScheduleTables tables;
    BattleTournamentRow t;
    t.rule = 3;
    t.night = 1;
    t.level_min = 5;
    t.level_max = 40;
    t.regular_quota = 2;
    t.max_opponents = 7;
    t.fixed_opponent = 11;
    t.reserve_pool = 9;
    for (int i = 0; i < 8; ++i) {
        t.pools[i] = 100 + i;
    }
    // An untouched row goes in front of the filled one, to show that order is kept and that an
    // unset fixed opponent stays -1.
    tables.tournaments = {BattleTournamentRow{}, t};
    BattlePoolRow pool;
    pool.primary = 42;
    pool.alternates[0] = 43;
    tables.pools = {pool, BattlePoolRow{}};
    BattleRuleRow rule;
    rule.weight_min = 2.5f;
    rule.body_class = 3;
    rule.leg_classes[1] = 6;
    rule.extra = 1;
    tables.rules = {rule};
    BattleDayRow day;
    day.tournaments[2] = 49;
    tables.days = {BattleDayRow{}, day};
    tables.first_ranker_tournament = 30;

    const BattleSchedule s = battle_schedule_from_tables(tables);
    ASSERT_EQ(s.tournaments.size(), 2u);
    EXPECT_EQ(s.tournaments[0].fixed_opponent, -1);
    const BattleTournamentRow& b = s.tournaments[1];
    EXPECT_EQ(b.rule, 3);
    EXPECT_EQ(b.night, 1);
    EXPECT_EQ(b.level_min, 5);
    EXPECT_EQ(b.level_max, 40);
    EXPECT_EQ(b.regular_quota, 2);
    EXPECT_EQ(b.max_opponents, 7);
    EXPECT_EQ(b.fixed_opponent, 11);
    EXPECT_EQ(b.reserve_pool, 9);
    EXPECT_EQ(b.pools[0], 100);
    EXPECT_EQ(b.pools[7], 107);
    ASSERT_EQ(s.pools.size(), 2u);
    EXPECT_EQ(s.pools[0].primary, 42);
    EXPECT_EQ(s.pools[0].alternates[0], 43);
    EXPECT_EQ(s.pools[1].primary, -1);
    ASSERT_EQ(s.rules.size(), 1u);
    EXPECT_EQ(s.rules[0].weight_min, 2.5f);
    // Only the lower weight limit was set, so the upper one keeps its default of -1.
    EXPECT_EQ(s.rules[0].weight_max, -1.0f);
    EXPECT_EQ(s.rules[0].body_class, 3);
    EXPECT_EQ(s.rules[0].leg_classes[1], 6);
    EXPECT_EQ(s.rules[0].extra, 1);
    ASSERT_EQ(s.days.size(), 2u);
    EXPECT_EQ(s.days[1].tournaments[2], 49);
    // The first ranker tournament of the tables is what the schedule holds as its special
    // tournament.
    EXPECT_EQ(s.special_tournament, 30);
    // Nothing above sets the substitutes, so 54 is a default value.
    EXPECT_EQ(s.substitutes[2], 54);
}

TEST(BattleTables, LoadoutsCarryTheFactsTheEntryRulesAsk)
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
    // Chip, weapons and options are emptied with -1 because id 0 would name the first part. Option
    // slot 3 is then given option 0, so one option counts.
    l.chip.id = -1;
    for (BattleLoadoutRow::Part& w : l.weapons) {
        w.id = -1;
    }
    for (std::int16_t& o : l.options) {
        o = -1;
    }
    l.options[3] = 0;
    // This weapon has no part, yet its tune of 12 must still arrive in the roster.
    l.weapons[1].tune = 12;
    // A copy with no body, legs or options, for the values that stand in when there is no part to
    // ask.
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
    // The fields are pilot 0, loadout 1, profile 3 and level 10, so this opponent uses the bare
    // loadout.
    tables.opponents = {BattleOpponentRow{0, 1, 3, 10, 0}};

    const BattleRoster r = battle_roster_from_tables(tables);
    ASSERT_EQ(r.loadouts.size(), 2u);
    EXPECT_EQ(r.loadouts[0].body_class, 4);
    EXPECT_EQ(r.loadouts[0].leg_class, 6);
    // Body 3.0, legs 1.5 and option 2 add up to 6.5. These values are exact in binary, so
    // comparing for equality is sound.
    EXPECT_EQ(r.loadouts[0].weight, 6.5f);
    EXPECT_EQ(r.loadouts[0].camo_frames, 7);
    EXPECT_EQ(r.loadouts[0].weapons[1].tune, 12);
    EXPECT_EQ(r.loadouts[0].name, "first");
    EXPECT_EQ(r.loadouts[1].body_class, -1);
    // A missing body gives class -1, but missing legs give class 0, so 0 alone doesn't prove that
    // there are legs.
    EXPECT_EQ(r.loadouts[1].leg_class, 0);
    EXPECT_EQ(r.loadouts[1].weight, 0.0f);
    EXPECT_EQ(r.loadouts[1].camo_frames, 0);
    EXPECT_EQ(r.loadouts[1].name, "first"); // past the names: the first name
    ASSERT_EQ(r.pilots.size(), 1u);
    EXPECT_EQ(r.pilots[0].team, 2);
    EXPECT_EQ(r.pilots[0].destruction_base, 640.0f);
    // The opponent's value equals the destruction base of its pilot, pilot 0.
    EXPECT_EQ(r.opponents[0].value, 640);
}

TEST(BattleTables, RosterKeepsOpponentsAndTheLoadoutCount)
{
    RosterTables tables;
    tables.opponents = {BattleOpponentRow{1, 2, 3, 4, 0}, BattleOpponentRow{}};
    tables.loadouts.resize(5);
    const BattleRoster r = battle_roster_from_tables(tables);
    ASSERT_EQ(r.opponents.size(), 2u);
    EXPECT_EQ(r.opponents[0].pilot, 1);
    EXPECT_EQ(r.opponents[0].loadout, 2);
    EXPECT_EQ(r.opponents[0].ai_profile, 3);
    EXPECT_EQ(r.opponents[0].level, 4);
    // An opponent row left at its defaults has profile 4, not 0.
    EXPECT_EQ(r.opponents[1].ai_profile, 4);
    EXPECT_EQ(r.loadout_count, 5);
    EXPECT_EQ(battle_roster_from_tables(RosterTables{}).loadout_count, 0);
}

} // namespace
