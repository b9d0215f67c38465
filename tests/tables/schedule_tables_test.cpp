/*
 * Checks that the schedule tables load into lists of fixed length, and that the queries on
 * triggers, tournaments, days and pools stay inside them. A load first fills each list with
 * default rows and then overwrites the listed ones, so many checks set a default row against a
 * listed row with missing keys. Tests on ScheduleLoadTest read the shared story data; the others
 * write their own files or fill the tables by hand. The tournament group fields are the exception
 * to the reset, keeping their values from one load to the next.
 */
#include "tables/schedule_tables.h"

#include <gtest/gtest.h>

#include "story_data.h"
#include "world/game_state/story_progress.h"

namespace {

using story_test::StoryDataCopy;

// Each test gets its own loaded tables, and a failed load ends the test in SetUp before any row is
// indexed.
class ScheduleLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(load_schedule_tables(tables_, story_test::story_data_dir(), error_)) << error_;
    }

    ScheduleTables tables_;
    std::string error_;
};

// The lengths are constants and don't depend on the highest id in a file, unlike the roster lists,
// so rows can be indexed by id up to the constant.
TEST_F(ScheduleLoadTest, EveryListHasItsFullRowCount)
{
    EXPECT_TRUE(error_.empty());
    EXPECT_EQ(tables_.triggers.size(), size_t(kTriggerRows));
    EXPECT_EQ(tables_.tournaments.size(), size_t(kTournamentRows));
    EXPECT_EQ(tables_.rules.size(), size_t(kRuleRows));
    EXPECT_EQ(tables_.days.size(), size_t(kDayRows));
    EXPECT_EQ(tables_.pools.size(), size_t(kPoolRows));
}

TEST_F(ScheduleLoadTest, TriggerRowsTakeEveryFieldFromTheFile)
{
    const TriggerRow& row = tables_.triggers[0];
    EXPECT_EQ(row.state, 150);
    EXPECT_EQ(row.src, 10);
    EXPECT_EQ(row.dst, 20);
    EXPECT_EQ(row.prereq_first, 1);
    EXPECT_EQ(row.prereq_last, 2);
    EXPECT_EQ(row.repeat, -1);
    EXPECT_EQ(row.predicate, 3);
    // The predicate is held twice: as the number above and as a kind with arguments decoded from
    // its name. Here the name carries the area number 2.
    EXPECT_EQ(row.predicate_kind, kPredicateAreaRankerToday);
    EXPECT_EQ(row.predicate_a, 2);
    EXPECT_EQ(row.tournament, 5);
    EXPECT_EQ(row.stage, 1);
    EXPECT_EQ(row.rule, 22);
    EXPECT_EQ(row.night, 0);
    EXPECT_EQ(row.enabled, 1);
    EXPECT_EQ(row.background, 3);
    // The value 0x7f is the largest an int8_t can hold and must come through unchanged, next to -1
    // for the unused places.
    const int8_t cast[6] = {1, 2, 3, -1, -1, 0x7f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(row.cast[i], cast[i]) << i;
    }
    EXPECT_EQ(row.music, 12);
    EXPECT_EQ(row.volume, 26);

    // A listed row reads its missing keys as 0, the volume as 100 unless given.
    const TriggerRow& sparse = tables_.triggers[109];
    EXPECT_EQ(sparse.state, 151);
    EXPECT_EQ(sparse.predicate, 10);
    EXPECT_EQ(sparse.predicate_kind, kPredicateNever);
    EXPECT_EQ(sparse.repeat, 0);
    EXPECT_EQ(sparse.tournament, 0);
    EXPECT_EQ(sparse.stage, 0);
    EXPECT_EQ(sparse.rule, 0);
    EXPECT_EQ(sparse.night, 0);
    EXPECT_EQ(sparse.enabled, 0);
    // A listed row without a cast gets 0 here, not the -1 of a default row, so listing a trigger
    // changes even the fields it doesn't mention.
    EXPECT_EQ(sparse.cast[0], 0);
    EXPECT_EQ(sparse.music, 0);
    EXPECT_EQ(sparse.volume, 50);
}

// A trigger that no row lists keeps values that a listed row would read as 0, such as source -1
// and volume 100, so the two states can be told apart.
TEST_F(ScheduleLoadTest, UnlistedTriggersKeepTheDefaultRowAndBadRowsAreSkipped)
{
    const TriggerRow& row = tables_.triggers[5]; // only an (event (id 5)) form names it
    EXPECT_EQ(row.state, 159);
    EXPECT_EQ(row.src, -1);
    EXPECT_EQ(row.dst, -1);
    EXPECT_EQ(row.repeat, 1);
    EXPECT_EQ(row.predicate, 75);
    // One past the last tournament row, whose id is 55, so the default trigger refers to no row in
    // the tournament list.
    EXPECT_EQ(row.tournament, 56);
    EXPECT_EQ(row.stage, 4);
    EXPECT_EQ(row.rule, 28);
    EXPECT_EQ(row.night, 2);
    EXPECT_EQ(row.background, 6);
    EXPECT_EQ(row.cast[5], -1);
    EXPECT_EQ(row.music, -1);
    EXPECT_EQ(row.volume, 100);
    // Id 110 and a row without an id are dropped.
    EXPECT_EQ(trigger_index(tables_, 152), kTriggerRows);
    // The row count serves as the "not found" answer. It is one past the last valid index, so
    // callers must compare before they index.
    EXPECT_EQ(trigger_index(tables_, 153), kTriggerRows);
    EXPECT_EQ(trigger_index(tables_, 151), 109);
    // The query takes a state, not a row index: state 150 is found in row 0, whose enabled value
    // is 1. A state that no row has counts as disabled.
    EXPECT_TRUE(trigger_enabled(tables_, 150));
    EXPECT_FALSE(trigger_enabled(tables_, 151)); // listed without "enabled"
    EXPECT_FALSE(trigger_enabled(tables_, 152));
    // Every default row enters state 159, and the first of them is row 1.
    EXPECT_EQ(trigger_index(tables_, 159), 1);
}

// Compares listed, partly listed and unlisted rows of the four remaining lists, including the last
// row of each range.
TEST_F(ScheduleLoadTest, TournamentsRulesDaysAndPools)
{
    const BattleTournamentRow& cup = tables_.tournaments[0];
    EXPECT_EQ(cup.rule, 1);
    EXPECT_EQ(cup.level_min, 1);
    EXPECT_EQ(cup.level_max, 20);
    EXPECT_EQ(cup.regular_quota, 3);
    EXPECT_EQ(cup.max_opponents, 4);
    EXPECT_EQ(cup.fixed_opponent, -1);
    EXPECT_EQ(cup.reserve_pool, 2);
    EXPECT_EQ(cup.pools[1], 1);
    EXPECT_EQ(cup.pools[2], -1);
    // Hexadecimal and octal values.
    EXPECT_EQ(tables_.tournaments[3].pools[0], 16);
    // The prefix decides the base, so a leading zero matters: 010 is read as 8, not as 10.
    EXPECT_EQ(tables_.tournaments[3].pools[1], 8);
    EXPECT_EQ(tables_.tournaments[3].night, 1);
    // Id 55 fills the last row, id 56 is ignored; an unlisted row is the default.
    EXPECT_EQ(tournament_id_at(tables_, 55), 27);
    // Outside the list the answer is -1 and not a value from a default row, so an invalid index
    // can't be taken for a tournament.
    EXPECT_EQ(tournament_id_at(tables_, 56), -1);
    EXPECT_EQ(tournament_id_at(tables_, -1), -1);
    EXPECT_EQ(tables_.tournaments[4].rule, 0);
    EXPECT_EQ(tables_.tournaments[4].level_max, 99);
    EXPECT_EQ(tables_.tournaments[4].pools[7], -1);

    const BattleRuleRow& open = tables_.rules[0];
    EXPECT_EQ(open.entry_fee, 100);
    EXPECT_FLOAT_EQ(open.weight_min, 10.5f);
    EXPECT_FLOAT_EQ(open.weight_max, 99.25f);
    EXPECT_EQ(open.body_class, 2);
    EXPECT_EQ(open.leg_classes[3], 4);
    EXPECT_EQ(open.extra, 5);
    EXPECT_EQ(tables_.rules[27].entry_fee, 32);
    // Row 27 is listed without limits and reads them as 0, while the unlisted row 1 below keeps
    // -1. Both are stored as they stand, so code using a limit has to know the difference.
    EXPECT_EQ(tables_.rules[27].weight_min, 0.0f);
    EXPECT_EQ(tables_.rules[27].leg_classes[0], 0);
    EXPECT_EQ(tables_.rules[1].weight_min, -1.0f);
    // The defaults 7 and 8 are the same values that roster_body_class_or_none and roster_leg_class
    // give for a build with no body or no leg.
    EXPECT_EQ(tables_.rules[1].body_class, 7);
    EXPECT_EQ(tables_.rules[1].leg_classes[0], 8);

    const BattleDayRow& first = tables_.days[0];
    EXPECT_EQ(first.tournaments[1], 3);
    EXPECT_EQ(first.dealer[2], 3);
    EXPECT_EQ(first.body, 4);
    EXPECT_EQ(first.gantrek, 11);
    // A day listing two tournaments gets 3, 4, 0, 0; an unlisted day -1, -1, -1, 0.
    const int32_t listed[4] = {3, 4, 0, 0};
    // The last slot of an unlisted day is 0, not -1, so testing a slot for -1 alone doesn't find
    // all the empty ones.
    const int32_t unlisted[4] = {-1, -1, -1, 0};
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(tables_.days[1].tournaments[slot], listed[slot]) << slot;
        EXPECT_EQ(tables_.days[2].tournaments[slot], unlisted[slot]) << slot;
    }
    EXPECT_EQ(tables_.days[1].dealer[0], 0);
    // Day numbers wrap after 60 rows, so 61 is row 1.
    EXPECT_EQ(&schedule_day_row(tables_, 61), &tables_.days[1]);
    // The index is taken as unsigned before the modulo: 4294967295 leaves 15. A signed remainder
    // would be -1 and point before the list.
    EXPECT_EQ(&schedule_day_row(tables_, -1), &tables_.days[15]); // 2^32 - 1 modulo 60

    EXPECT_EQ(tables_.pools[0].primary, 1);
    EXPECT_EQ(tables_.pools[0].alternates[1], 3);
    EXPECT_EQ(tables_.pools[271].alternates[0], 1);
    // Pool 271 is listed with one alternate, so the next reads 0, whereas the unlisted pool 5
    // keeps -1.
    EXPECT_EQ(tables_.pools[271].alternates[1], 0);
    EXPECT_EQ(tables_.pools[5].primary, -1);
}

TEST_F(ScheduleLoadTest, TournamentGroups)
{
    for (int k = 0; k < kClassGroupTournaments; ++k) {
        // The first class holds the numbers 0, 1, 2 and so on, each at its own position, so an
        // entry that is shifted or repeated fails.
        EXPECT_EQ(tables_.class_tournaments[0][k], k);
        EXPECT_EQ(tables_.class_tournaments[1][k], 0); // stage 3 and no stage are skipped
        EXPECT_EQ(tables_.class_tournaments[2][k], 0);
    }
    EXPECT_EQ(tables_.area_ranker_tournaments[0], 20);
    EXPECT_EQ(tables_.area_ranker_tournaments[2], 40);
    EXPECT_EQ(tables_.first_ranker_tournament, 45);
    EXPECT_EQ(tables_.post_game_ranker_tournaments[0], 52);
    EXPECT_EQ(tables_.post_game_ranker_tournaments[2], 54);
    // The result grades the match: 2 for the first ranker tournament, 1 for a tournament of the
    // given group, 0 for none. Tournament 30 belongs to group 1 but not to group 0, and group 3 is
    // past the three entries, so it matches nothing.
    EXPECT_EQ(tournament_group_match(tables_, 1, 45), 2);
    EXPECT_EQ(tournament_group_match(tables_, 1, 30), 1);
    EXPECT_EQ(tournament_group_match(tables_, 0, 30), 0);
    EXPECT_EQ(tournament_group_match(tables_, 3, 30), 0);
}

// Group fields have useful values before any load, in contrast to the lists, which start empty.
TEST(ScheduleTables, NewTablesHoldTheGroupDefaults)
{
    const ScheduleTables tables;
    EXPECT_TRUE(tables.triggers.empty());
    EXPECT_EQ(tables.area_ranker_tournaments[0], 14);
    EXPECT_EQ(tables.area_ranker_tournaments[1], 31);
    EXPECT_EQ(tables.area_ranker_tournaments[2], 48);
    EXPECT_EQ(tables.first_ranker_tournament, 49);
    EXPECT_EQ(tables.class_tournaments[2][7], 0);
}

TEST(ScheduleTables, GroupsWithoutFirstRankerKeepTheEarlierValue)
{
    StoryDataCopy data;
    // Gives two of three values and leaves out the first ranker group, so one file tests both a
    // short list and an absent one.
    data.write_table("tournament_groups.sexp", "(area_ranker_tournaments (tournaments 1 2))\n");
    ScheduleTables tables;
    std::string error;
    ASSERT_TRUE(load_schedule_tables(tables, data.path(), error)) << error;
    // The 49 comes from the new object, as the file says nothing about this field.
    EXPECT_EQ(tables.first_ranker_tournament, 49);
    EXPECT_EQ(tables.area_ranker_tournaments[1], 2);
    EXPECT_EQ(tables.area_ranker_tournaments[2], 0); // missing values read as 0

    // A second load resets the lists but leaves the group fields alone.
    tables.triggers[3].state = 7;
    // Neither the default 49 nor a value from a file, so finding 33 afterwards proves that the
    // load didn't touch the field.
    tables.first_ranker_tournament = 33;
    data.write_table("tournament_groups.sexp", "");
    ASSERT_TRUE(load_schedule_tables(tables, data.path(), error)) << error;
    // Row 3 isn't listed in the trigger file, so the 7 written by hand gives way to the default
    // state.
    EXPECT_EQ(tables.triggers[3].state, 159);
    EXPECT_EQ(tables.first_ranker_tournament, 33);
}

TEST(ScheduleTables, EmptyTriggerFileGivesDefaultRows)
{
    StoryDataCopy data;
    // An empty file is valid input and differs from a missing one, which stops the load.
    data.write_table("event_triggers.sexp", "");
    ScheduleTables tables;
    std::string error;
    ASSERT_TRUE(load_schedule_tables(tables, data.path(), error)) << error;
    ASSERT_EQ(tables.triggers.size(), size_t(kTriggerRows));
    for (const TriggerRow& row : tables.triggers) {
        // The -1 identifies a default row, because a listed row without a source would have 0.
        EXPECT_EQ(row.src, -1);
    }
}

// Loads twice into the same tables: first with a file missing, then with one that can't be parsed.
TEST(ScheduleTables, MissingOrBrokenFileStopsTheLoad)
{
    StoryDataCopy data;
    data.remove_table("day_schedule.sexp");
    ScheduleTables tables;
    std::string error;
    EXPECT_FALSE(load_schedule_tables(tables, data.path(), error));
    EXPECT_EQ(error, "can't open " + data.path() + "/tables/day_schedule.sexp");
    // The files before it stay read.
    EXPECT_EQ(tables.triggers[0].state, 150);
    EXPECT_EQ(tables.rules[0].entry_fee, 100);
    // Pools are read after the days, so their list hasn't even received its default rows. After a
    // failed load a list may be empty, and its length has to be checked.
    EXPECT_EQ(tables.pools.size(), 0u);

    // An empty file in place of the missing one lets the load get past the days and reach the
    // pools, whose row lacks its closing bracket.
    data.write_table("day_schedule.sexp", "");
    data.write_table("opponent_pools.sexp", "(pool (id 0)");
    // Clearing the text ensures that the message checked below comes from the second load.
    error.clear();
    EXPECT_FALSE(load_schedule_tables(tables, data.path(), error));
    // Calling rfind with position 0 tests only for a prefix, so the parser's own details may
    // follow without being fixed by this test.
    EXPECT_EQ(error.rfind("can't parse " + data.path() + "/tables/opponent_pools.sexp", 0), 0u) << error;
}

TEST(ScheduleTables, VolumeIsRoundedHundredths)
{
    struct Case {
        const char* value; // nullptr: no volume key
        int32_t volume;
    };
    // Rounding goes to the nearest hundredth on both sides of zero: 0.255 gives 26 and -0.255
    // gives -26, where cutting would give 25 and -25. Text that isn't a number falls back to 100,
    // just like a missing key.
    const Case cases[] = {
        {"0.5", 50},     {"0.255", 26}, {"1", 100},     {"0", 0},
        {"-0.255", -26}, {"0.254", 25}, {nullptr, 100}, {"loud", 100},
    };
    std::string text;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The trigger id is the case's position, so row i is later compared with case i.
        text += "(trigger (id " + std::to_string(i) + ")";
        // The null pointer must be kept out of the string, because appending it would be undefined
        // behaviour.
        if (cases[i].value) {
            text += std::string(" (volume ") + cases[i].value + ")";
        }
        text += ")\n";
    }
    StoryDataCopy data;
    data.write_table("event_triggers.sexp", text);
    ScheduleTables tables;
    std::string error;
    ASSERT_TRUE(load_schedule_tables(tables, data.path(), error)) << error;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(tables.triggers[i].volume, cases[i].volume) << (cases[i].value ? cases[i].value : "none");
    }
    // No "predicate" key: number 0 and kind 2.
    EXPECT_EQ(tables.triggers[0].predicate, 0);
    EXPECT_EQ(tables.triggers[0].predicate_kind, kPredicateNever);
}

TEST(ScheduleTables, PredicateNames)
{
    struct Case {
        const char* name;
        uint8_t kind;
        int32_t a;
        int32_t b;
    };
    // Names must match exactly, including case, or the kind becomes 2, never. Numbers inside a
    // name become arguments: class1_wins_ge_8 gives 1 and 8. Digits that are missing give 0, as in
    // songs_ge_x, and text after the number is ignored, so the doubled class2 name still gives 2
    // and 3.
    const Case cases[] = {
        {"none", 0, 0, 0},
        {"always", 1, 0, 0},
        {"never", 2, 0, 0},
        {"rule_1_to_4", 3, 0, 0},
        {"area2_ranker_today", 4, 2, 0},
        {"area_ranker_today", 4, 0, 0},
        {"ranker_bout_won", 5, 0, 0},
        {"ranker_bout_unwon", 6, 0, 0},
        {"ranker_bout_unwon_any", 7, 0, 0},
        {"story_ge_12", 8, 0, 12},
        {"rule_23", 9, 0, 0},
        {"class_wins_changed", 10, 0, 0},
        {"songs_ge_x", 11, 0, 0},
        {"songs_ge_40", 11, 0, 40},
        {"class1_wins_ge_8", 12, 1, 8},
        {"class2_wins_ge_3_wins_ge_5", 12, 2, 3},
        {"area_ranker", 2, 0, 0},
        {"", 2, 0, 0},
        {"Never", 2, 0, 0},
        {"rule_23x", 2, 0, 0},
    };
    for (const Case& c : cases) {
        TriggerRow row;
        // Both arguments start at 99, so a name without numbers must actively set them to 0; stale
        // values from an earlier name would fail.
        row.predicate_a = 99;
        row.predicate_b = 99;
        trigger_set_predicate_name(row, c.name);
        EXPECT_EQ(row.predicate_kind, c.kind) << c.name;
        EXPECT_EQ(row.predicate_a, c.a) << c.name;
        EXPECT_EQ(row.predicate_b, c.b) << c.name;
    }
}

TEST(ScheduleTables, DayTournamentSlots)
{
    ScheduleTables tables;
    // The rows are assigned without a load, which leaves the group fields at their defaults,
    // including 49 as the first ranker tournament.
    tables.days.assign(kDayRows, BattleDayRow{});
    tables.days[2] = BattleDayRow{{49, 7, 49, 49}};
    StoryProgress story{};
    // Until the story is beaten, 49 is returned as stored. Slots 4 and -1 lie outside the four and
    // give 0.
    EXPECT_EQ(day_tournament_slot(story, tables, 2, 0), 49);
    EXPECT_EQ(day_tournament_slot(story, tables, 2, 4), 0);
    EXPECT_EQ(day_tournament_slot(story, tables, 2, -1), 0);
    EXPECT_FALSE(day_has_post_game_ranker(story, tables, 2));
    story.beaten = 1;
    // Day 62 wraps to row 2. Once beaten is set, the stored 49 is answered as 52, while an
    // ordinary number such as 7 passes through; the row itself stays unchanged.
    EXPECT_EQ(day_tournament_slot(story, tables, 62, 0), 52);
    EXPECT_EQ(day_tournament_slot(story, tables, 2, 1), 7);
    EXPECT_EQ(day_tournament_slot(story, tables, 2, 3), 52);
    EXPECT_TRUE(day_has_post_game_ranker(story, tables, 2));
    // Day 3 has a default row without 49, so beating the story alone doesn't add a post-game
    // ranker to a day.
    EXPECT_FALSE(day_has_post_game_ranker(story, tables, 3));
}

// Each query has to return a usable row for any index, first with empty lists and then at the
// edges of a filled one.
TEST(ScheduleTables, CheckedRowsNeverIndexOutside)
{
    ScheduleTables tables;
    // Before any load every list is empty: the default rows answer.
    EXPECT_EQ(schedule_tournament(tables, 0).level_max, 99);
    EXPECT_EQ(schedule_rule(tables, 3).body_class, 7);
    EXPECT_EQ(schedule_pool(tables, 1).primary, -1);
    EXPECT_EQ(schedule_day_row(tables, 5).tournaments[0], -1);
    // The default trigger row has state 159, but an empty list has no rows to search, so the state
    // isn't found.
    EXPECT_EQ(trigger_index(tables, 159), kTriggerRows);
    tables.tournaments.assign(kTournamentRows, BattleTournamentRow{});
    // Only the last row is marked. Index 56 must give the default rule 0; clamping to the last row
    // would give 9.
    tables.tournaments[55].rule = 9;
    EXPECT_EQ(schedule_tournament(tables, 55).rule, 9);
    EXPECT_EQ(schedule_tournament(tables, 56).rule, 0);
    EXPECT_EQ(schedule_tournament(tables, -1).rule, 0);
    // The rule and pool lists are still empty here, so a huge and a negative index both end at the
    // default row.
    EXPECT_EQ(schedule_rule(tables, 1000000).entry_fee, 0);
    EXPECT_EQ(schedule_pool(tables, -7).alternates[0], -1);
}

} // namespace
