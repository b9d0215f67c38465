/*
 * Checks the story rules on hand-built tables, without reading data files: money and day changes,
 * entering a tournament, recording defeats, progress queries and event triggers. Where an
 * operation needs tables, the test starts from default_tables() and edits the few rows it cares
 * about. It then runs the operation on a StoryProgress and compares the fields left behind. Order
 * matters where several calls share one story, since the fee or event mark left by one call is the
 * starting point of the next. The trigger tests either ask for a single match or step
 * next_event_for_state through a chain of talks.
 */
#include "tables/story_operations.h"

#include <cstring>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Tables as an empty set of files loads them: every row at its default.
ScheduleTables default_tables()
{
    ScheduleTables tables;
    // The full row counts let a test write a row directly by its id, as in tables.days[5]; on an
    // empty table that write would be out of bounds. The class and area ranker lists are not
    // touched here and keep the values ScheduleTables starts with.
    tables.triggers.assign(kTriggerRows, TriggerRow{});
    tables.tournaments.assign(kTournamentRows, BattleTournamentRow{});
    tables.rules.assign(kRuleRows, BattleRuleRow{});
    tables.days.assign(kDayRows, BattleDayRow{});
    tables.pools.assign(kPoolRows, BattlePoolRow{});
    return tables;
}

// A trigger from src to dst entering `state` that passes whatever the story holds.
TriggerRow open_trigger(int32_t state, int32_t src, int32_t dst, int8_t repeat)
{
    // Fields not set here keep TriggerRow's defaults, which add no condition of their own, so a
    // test can close the trigger by editing a single field.
    TriggerRow row;
    row.state = state;
    row.src = src;
    row.dst = dst;
    row.repeat = repeat;
    return row;
}

// Sets both fields because the kind counts only for some predicate values. With kPredicateNever,
// predicate 10 blocks the trigger, while 75 and -1 skip the kind and let it fire.
void set_predicate(TriggerRow& row, int8_t predicate, uint8_t kind)
{
    row.predicate = predicate;
    row.predicate_kind = kind;
}

void set_won(StoryProgress& story, int32_t tournament)
{
    // Exactly 1 means won. The array also holds 0 and 255, and tournament_won reports neither as a
    // win. The id is not range-checked here.
    story.won_tournaments[tournament] = 1;
}

TEST(StoryMoney, AddMoneyStaysWithinItsBounds)
{
    struct Case {
        int32_t money;
        int64_t amount;
        int32_t expected;
    };
    // Both the amount and the sum are held in range. For the smallest int64 the amount becomes
    // -99,999,999, and 5 plus that is negative, so the result is 0. For the largest it becomes
    // 99,999,999, and the sum 100,000,004 is cut back to 99,999,999.
    const Case cases[] = {
        {0, 150000000, 99999999},
        {200, -500, 0},
        {99999999, -200000000, 0},
        {100, 50, 150},
        {99999990, 20, 99999999},
        {5, std::numeric_limits<int64_t>::min(), 0},
        {5, std::numeric_limits<int64_t>::max(), 99999999},
        // The amount is clamped before it is added: -99,999,999 cannot empty this much.
        {std::numeric_limits<int32_t>::max(), -200000000, 99999999},
    };
    for (const Case& c : cases) {
        StoryProgress story{};
        story.money = c.money;
        add_money(story, c.amount);
        EXPECT_EQ(story.money, c.expected) << c.money << " + " << c.amount;
    }
}

// Day 59 is the last of the calendar and wraps to 0. The wrap adds a cycle only once the story is
// beaten, and days_played rises on each call whether or not the day wraps.
TEST(StoryDays, AdvanceDay)
{
    struct Case {
        int32_t day;
        bool beaten;
        int32_t cycles;
        int32_t days_played;
        int32_t next_day;
        int32_t next_cycles;
        int32_t next_days_played;
    };
    // The upper limits differ: cycles stays at the int32 maximum instead of overflowing, while
    // days_played stops at 9999 and pulls a larger value such as 20000 back to it.
    const Case cases[] = {
        {10, false, 0, 5, 11, 0, 6},
        {59, false, 0, 5, 0, 0, 6},
        {59, true, 3, 5, 0, 4, 6},
        {58, true, 3, 5, 59, 3, 6},
        {59, true, std::numeric_limits<int32_t>::max(), 0, 0, std::numeric_limits<int32_t>::max(), 1},
        {0, false, 0, 9998, 1, 0, 9999},
        {0, false, 0, 9999, 1, 0, 9999},
        {0, false, 0, 20000, 1, 0, 9999},
        // A damaged day comes back into the calendar.
        {std::numeric_limits<int32_t>::max(), false, 0, 0, 0, 0, 1},
    };
    const ScheduleTables tables = default_tables();
    for (const Case& c : cases) {
        StoryProgress story{};
        story.day = c.day;
        story.beaten = c.beaten;
        story.cycles = c.cycles;
        story.days_played = c.days_played;
        // Starts nonzero so that the check for 0 below proves advance_day clears it.
        story.map_spin_money = 500;
        advance_day(story, tables, 0);
        EXPECT_EQ(story.day, c.next_day) << c.day;
        EXPECT_EQ(story.cycles, c.next_cycles) << c.day;
        EXPECT_EQ(story.days_played, c.next_days_played) << c.day;
        EXPECT_EQ(story.map_spin_money, 0);
    }
}

// Covers how a day row becomes the lineup. Once the story is beaten, tournament 49 is replaced by
// 52, 53 or 54 for index 0, 1 or 2, and index 3 gives 52 again. A tournament already won, here 48,
// leaves its slot at -1.
TEST(StoryDays, LineupHandsOverTheRankers)
{
    ScheduleTables tables = default_tables();
    // The story starts on day 4, so advance_day lands on this row.
    tables.days[5] = BattleDayRow{{49, 48, -1, 3}};
    tables.days[6] = BattleDayRow{{7, 8, 9, 10}};
    struct Case {
        bool beaten;
        bool won_48;
        int32_t index;
        int32_t lineup[3];
    };
    const Case cases[] = {
        {false, false, 0, {49, 48, -1}}, {true, false, 0, {52, 48, -1}}, {true, false, 1, {53, 48, -1}},
        {true, false, 2, {54, 48, -1}},  {true, false, 3, {52, 48, -1}}, {false, true, 0, {49, -1, -1}},
        {true, true, 0, {52, -1, -1}},
    };
    for (const Case& c : cases) {
        StoryProgress story{};
        story.beaten = c.beaten;
        story.won_tournaments[48] = c.won_48 ? 1 : 0;
        // A marker value that no day row contains, so any write to the fourth slot would show.
        story.lineup[3] = 77;
        story.day = 4;
        advance_day(story, tables, c.index);
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(story.lineup[slot], c.lineup[slot]) << "beaten " << c.beaten << " index " << c.index;
        }
        EXPECT_EQ(story.lineup[3], 77); // the fourth slot is never refreshed
    }
    StoryProgress story{};
    // enter_day takes the day as an argument, so row 6 is loaded without stepping through the days
    // before it.
    enter_day(story, tables, 6, 0);
    EXPECT_EQ(story.lineup[0], 7);
    EXPECT_EQ(story.lineup[2], 9);
}

// story_reset and story_begin divide the work: the reset clears progress but leaves day and money
// alone, and story_begin then sets those two and fills the lineup from day 0.
TEST(StoryDays, ResetAndBegin)
{
    ScheduleTables tables = default_tables();
    // Position 0 of a pool's states belongs to the first number, 5, and position n + 1 to entry n
    // of the list. So 6 is at position 1, the -1 gap at 2 and 7 at 3. Filled positions reset to 0
    // and empty ones to -1.
    tables.pools[3] = BattlePoolRow{5, {6, -1, 7, -1, -1, -1, -1, -1}};
    tables.tournaments[10].fixed_opponent = 4;
    tables.days[0] = BattleDayRow{{1, 2, 3, 4}};
    StoryProgress story{};
    // Fills the story with nonzero bytes first, so a field the reset forgets cannot pass by
    // already being 0.
    std::memset(&story, 0x11, sizeof story);
    story.beaten = 1;
    story.day = 30;
    story.money = 1234;

    story_reset(story, tables);
    EXPECT_EQ(story.pool_states[3][0], 0);
    EXPECT_EQ(story.pool_states[3][1], 0);
    EXPECT_EQ(story.pool_states[3][2], -1);
    EXPECT_EQ(story.pool_states[3][3], 0);
    // Pool 0 is a default row with nobody in it, so even its first position is -1.
    EXPECT_EQ(story.pool_states[0][0], -1);
    for (int t = 0; t < kTournamentRows; ++t) {
        EXPECT_FALSE(tournament_won(story, t)) << t;
        // Only tournament 10 was given a fixed opponent, so it alone starts at 0 and the others at
        // 255. The cast makes the comparison independent of the sign of the stored byte.
        EXPECT_EQ(uint8_t(story.won_tournaments[t]), t == 10 ? 0 : 255) << t;
    }
    for (int s = 0; s < StoryProgress::kSongs; ++s) {
        // Song 77 is the one exception to the cleared list and starts at 2.
        EXPECT_EQ(story.songs[s], s == 77 ? 2 : 0) << s;
    }
    for (int i = 0; i < 160; ++i) {
        EXPECT_EQ(event_done(story, i), 0) << i;
    }
    EXPECT_EQ(story.beaten, 0);
    EXPECT_EQ(story.cycles, 0);
    EXPECT_EQ(story.days_played, 0);
    // The rest is left for story_begin.
    EXPECT_EQ(story.day, 30);
    EXPECT_EQ(story.money, 1234);

    story_begin(story, tables, 0);
    EXPECT_EQ(story.day, 0);
    EXPECT_EQ(story.money, 20000);
    EXPECT_EQ(story.lineup[0], 1);
    EXPECT_EQ(story.lineup[2], 3);
}

// Gives the entry tests a small world with a different fee for each kind of tournament: 14 is the
// area 0 ranker at 100, 20 is a night tournament at 500, and 49 is the first ranker at 900. A fee
// is found through the tournament's rule, so the tests can break either link of that lookup.
class StoryEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables_ = default_tables();
        tables_.area_ranker_tournaments[0] = 14;
        for (int k = 0; k < kClassGroupTournaments; ++k) {
            // Class group 0 holds tournaments 0, 1, 2 and so on, which is what lets
            // win_class_tournaments use its loop counter as the id.
            tables_.class_tournaments[0][k] = k;
            tables_.class_tournaments[1][k] = 40 + k;
            tables_.class_tournaments[2][k] = 30 + k;
        }
        tables_.tournaments[14].rule = 22;
        tables_.tournaments[20].rule = 3;
        tables_.tournaments[20].night = 1;
        tables_.tournaments[49].rule = 4;
        tables_.rules[3].entry_fee = 500;
        tables_.rules[4].entry_fee = 900;
        tables_.rules[22].entry_fee = 100;
        story_.money = 1000;
    }

    void win_class_tournaments(int count)
    {
        for (int k = 0; k < count; ++k) {
            set_won(story_, k);
        }
    }

    ScheduleTables tables_;
    StoryProgress story_{};
};

// Walks the gates on an entry slot. An area ranker needs 8 wins in its class group, the first
// ranker needs 3 area rankers beaten, and the fee must not exceed the money. A fee equal to the
// money is accepted: 500 against 500 is open, 499 is not.
TEST_F(StoryEntryTest, EntrySlotStatus)
{
    struct Case {
        const char* what;
        int32_t slot;
        int32_t tournament;
        int class_won;
        int rankers_won;
        int32_t money;
        int status;
    };
    // The last case has no money and still comes out open, because a tournament id outside the
    // table carries no fee.
    const Case cases[] = {
        {"fourth slot", 3, 20, 0, 0, 1000, kEntryFourthSlot},
        {"slot past the end", 4, 20, 0, 0, 1000, kEntryNone},
        {"negative slot", -1, 20, 0, 0, 1000, kEntryNone},
        {"no tournament", 1, -1, 0, 0, 1000, kEntryNone},
        {"area ranker, 7 class wins", 0, 14, 7, 0, 1000, kEntryRankerLocked},
        {"area ranker, 8 class wins", 0, 14, 8, 0, 1000, kEntryOpen},
        {"area ranker, 8 wins, no money", 0, 14, 8, 0, 99, kEntryNoMoney},
        {"first ranker, 2 rankers", 1, 49, 0, 2, 1000, kEntryFirstRankerLocked},
        {"first ranker, 3 rankers", 1, 49, 0, 3, 1000, kEntryOpen},
        {"fee above money", 2, 20, 0, 0, 499, kEntryNoMoney},
        {"fee equal to money", 2, 20, 0, 0, 500, kEntryOpen},
        {"tournament id out of its table", 2, 999, 0, 0, 0, kEntryOpen},
    };
    for (const Case& c : cases) {
        StoryProgress story{};
        story.money = c.money;
        // For a slot outside 0..3 the tournament goes into slot 0, so the test stays inside the
        // array while entry_slot_status still receives the bad slot number.
        story.lineup[c.slot >= 0 && c.slot < 4 ? c.slot : 0] = c.tournament;
        for (int k = 0; k < c.class_won; ++k) {
            set_won(story, k);
        }
        // Won in this order, so two wins cover 14 and 31 and leave the first ranker locked; adding
        // 48 opens it.
        const int32_t rankers[3] = {14, 31, 48};
        for (int a = 0; a < c.rankers_won; ++a) {
            set_won(story, rankers[a]);
        }
        EXPECT_EQ(entry_slot_status(story, tables_, c.slot), c.status) << c.what;
    }
}

TEST_F(StoryEntryTest, SelectAndPay)
{
    story_.lineup[0] = 14;
    story_.lineup[1] = -1;
    story_.lineup[2] = 20;
    select_entry_slot(story_, tables_, 2);
    // The entry code is twice the slot plus the night flag. Slot 2 holds night tournament 20, so 2
    // * 2 + 1 = 5, and entry_code_split gets slot 2 back from it.
    EXPECT_EQ(story_.area_selected, 5);
    EXPECT_EQ(entry_code_split(story_), 2);
    select_entry_slot(story_, tables_, 1);
    EXPECT_EQ(story_.area_selected, 2);
    select_entry_slot(story_, tables_, 7);
    // The slot is not clamped on selection: 7 becomes 2 * 7 = 14, with no night flag because there
    // is no such slot.
    EXPECT_EQ(story_.area_selected, 14);

    win_class_tournaments(8);
    set_won(story_, 14);
    // Paying also stores the current win counts, which the trigger predicates later compare with
    // the new ones. Tournament 14 costs 100, leaving 900, and the 8 class wins and 1 ranker win
    // are recorded.
    pay_entry_fee(story_, tables_, 0);
    EXPECT_EQ(story_.money, 900);
    EXPECT_EQ(story_.class_wins_at_entry, 8);
    EXPECT_EQ(story_.ranker_wins_at_entry, 1);
    pay_entry_fee(story_, tables_, 2);
    EXPECT_EQ(story_.money, 400);
    // Tournament 20 is not an area ranker, and paying for it overwrites the earlier counts with 0.
    EXPECT_EQ(story_.class_wins_at_entry, 0);
    EXPECT_EQ(story_.ranker_wins_at_entry, 0);
    pay_entry_fee(story_, tables_, 2); // not checked against the money
    // The 500 fee is taken from 400, and the result stops at 0 instead of going negative.
    EXPECT_EQ(story_.money, 0);

    // Slot 3, an empty slot and damaged ids pay the fee of tournament 0's rule or of
    // a default row; none of them reads outside a table.
    tables_.tournaments[0].rule = 3;
    // The tournament itself is valid but its rule lies outside the rule table, so the fee is that
    // of a default row, 0, and the money stays at 4000 below.
    tables_.tournaments[21].rule = 1000;
    story_.money = 5000;
    story_.lineup[3] = 20;
    pay_entry_fee(story_, tables_, 3);
    EXPECT_EQ(story_.money, 4500);
    pay_entry_fee(story_, tables_, 1);
    EXPECT_EQ(story_.money, 4000);
    story_.lineup[1] = 1000000;
    pay_entry_fee(story_, tables_, 1);
    EXPECT_EQ(story_.money, 4000);
    story_.lineup[1] = 21;
    pay_entry_fee(story_, tables_, 1);
    EXPECT_EQ(story_.money, 4000);
    select_entry_slot(story_, tables_, 1);
    EXPECT_EQ(story_.area_selected, 2);
}

// The record's kind selects what is marked. Kind 0 marks a pool member, kind 1 marks position 0 of
// the pool, and kind 2 marks a won tournament. Other kinds and out-of-range ids change nothing.
TEST(StoryEvents, RecordDefeats)
{
    struct Case {
        DefeatRecord record;
        int pool; // -1: nothing changes
        int position;
        int tournament;
    };
    // For kind 0 the third number is a list index and the state sits one place later, so {0, 3, 2,
    // 0} marks pool 3, position 3. Kind 1 ignores that number: the 5 in {1, 0, 5, 9} still marks
    // position 0. The last valid ids tried are pool 271, index 7 and tournament 55.
    const Case cases[] = {
        {{0, 3, 2, 0}, 3, 3, -1},    {{0, 271, 7, 0}, 271, 8, -1}, {{1, 0, 5, 9}, 0, 0, -1},
        {{2, 9, 9, 55}, -1, 0, 55},  {{0, 3, 8, 0}, -1, 0, -1},    {{0, 3, -1, 0}, -1, 0, -1},
        {{1, 272, 0, 0}, -1, 0, -1}, {{1, -1, 0, 0}, -1, 0, -1},   {{2, 0, 0, 56}, -1, 0, -1},
        {{3, 1, 1, 1}, -1, 0, -1},
    };
    for (const Case& c : cases) {
        StoryProgress story{};
        StoryProgress expected{};
        if (c.pool >= 0) {
            expected.pool_states[c.pool][c.position] = 1;
        }
        if (c.tournament >= 0) {
            expected.won_tournaments[c.tournament] = 1;
        }
        story_record_event(story, c.record);
        // Comparing the whole struct also catches a stray write to some unrelated field.
        EXPECT_EQ(std::memcmp(&story, &expected, sizeof story), 0) << c.record.kind << " " << c.record.pool;
    }
}

TEST(StoryQueries, WinsSongsAndEvents)
{
    ScheduleTables tables = default_tables();
    for (int k = 0; k < kClassGroupTournaments; ++k) {
        // Group 1 starts at 20, so the wins at 20 and 23 count, while the 255 stored at 24 does
        // not. Class numbers 3 and -1 below are outside the groups and give 0.
        tables.class_tournaments[1][k] = 20 + k;
    }
    tables.class_tournaments[2][0] = 60; // out of range: never won
    StoryProgress story{};
    set_won(story, 20);
    set_won(story, 23);
    set_won(story, 31);
    story.won_tournaments[24] = 255; // not a win
    EXPECT_EQ(class_wins(story, tables, 1), 2);
    EXPECT_EQ(class_wins(story, tables, 0), 0);
    EXPECT_EQ(class_wins(story, tables, 3), 0);
    EXPECT_EQ(class_wins(story, tables, -1), 0);
    EXPECT_EQ(area_ranker_won(story, tables, 1), 1);
    EXPECT_EQ(area_ranker_won(story, tables, 3), 0);
    EXPECT_EQ(area_rankers_won_count(story, tables), 1);
    EXPECT_EQ(total_class_wins(story, tables), 3);
    EXPECT_FALSE(tournament_won(story, 24));
    EXPECT_FALSE(tournament_won(story, 56));

    story.songs[0] = 1;
    story.songs[191] = 2;
    story.songs[192] = 1;
    story.songs[209] = 1;
    // Counts nonzero entries in songs 0..191, not their sum: songs 0 and 191 give 2 although one
    // of them holds the value 2. Songs 192 and 209 are past the counted range.
    EXPECT_EQ(story_count_set_bytes(story), 2);

    // Event n is bit n % 32 of word n / 32. Bit 0 of word 1 is event 32, and the top bit of word 4
    // is 4 * 32 + 31 = 159, the last valid event.
    story.events_done[1] = 0x1;
    story.events_done[4] = 0x80000000u;
    EXPECT_EQ(event_done(story, 32), 1);
    EXPECT_EQ(event_done(story, 159), 1);
    EXPECT_EQ(event_done(story, 160), 0);
    EXPECT_EQ(event_done(story, -1), 0);
    EXPECT_EQ(event_done(story, 31), 0);

    tables.triggers[32].repeat = -1;
    EXPECT_EQ(count_events_done(story, tables), 0); // only 32 of 0..109 is done, and it repeats
    story.events_done[0] = 0x3;
    EXPECT_EQ(count_events_done(story, tables), 2);
    EXPECT_EQ(count_filled_records(tables), kTriggerRows - 1);
    EXPECT_EQ(count_talk_triggers(tables), kTriggerRows - 1);
    // The done bits for events 0 and 1 are still set, so the 0 below shows that the count follows
    // the rows present and not the bits alone.
    tables.triggers.clear();
    EXPECT_EQ(count_talk_triggers(tables), 0);
    EXPECT_EQ(count_events_done(story, tables), 0);
}

// Starts each trigger test with default tables and a zeroed story. The find() helper asks about
// the exit 10 -> 20, the same pair the tests pass to open_trigger.
class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override { tables_ = default_tables(); }

    TriggerMatch find(int32_t src = 10, int32_t dst = 20)
    {
        return find_event_trigger(story_, tables_, src, dst);
    }

    ScheduleTables tables_;
    StoryProgress story_{};
};

TEST_F(TriggerTest, DefaultRowsNeverMatch)
{
    const TriggerMatch match = find_event_trigger(story_, tables_, -1, -1);
    // The index of no match is one past the last row, so it must be checked before it is used to
    // index the table. For an exit without a trigger, the state returned is simply the
    // destination, 20 for 10 -> 20.
    EXPECT_EQ(match.index, kTriggerRows);
    EXPECT_EQ(match.state, -1);
    EXPECT_EQ(find(10, 20).state, 20);
    EXPECT_EQ(next_event_for_state(story_, tables_, 10, 20), 20);
}

// Starts each case from a trigger that fires and changes one thing, so a failure points to a
// single test inside the match.
TEST_F(TriggerTest, StatesAndPlainTests)
{
    struct Case {
        const char* what;
        void (*edit)(TriggerRow&, StoryProgress&);
        bool fires;
    };
    const Case cases[] = {
        {"open", [](TriggerRow&, StoryProgress&) {}, true},
        {"disabled", [](TriggerRow& r, StoryProgress&) { r.enabled = 0; }, false},
        {"src above 158", [](TriggerRow& r, StoryProgress&) { r.src = 159; }, false},
        {"already done", [](TriggerRow&, StoryProgress& s) { s.events_done[0] = 1u << 4; }, false},
        {"prereq 0..5 is none", [](TriggerRow& r, StoryProgress&) { r.prereq_last = 5; }, true},
        {"prereq 7..4 missing",
         [](TriggerRow& r, StoryProgress& s) {
             r.prereq_first = 7;
             r.prereq_last = 4;
             // 0x70 sets events 4, 5 and 6, which leaves only event 7 of the range missing.
             s.events_done[0] = 0x70;
         },
         false},
        {"predicate 10 never", [](TriggerRow& r, StoryProgress&) { set_predicate(r, 10, kPredicateNever); },
         false},
        {"predicate 75 skips the kind",
         [](TriggerRow& r, StoryProgress&) { set_predicate(r, 75, kPredicateNever); }, true},
        {"negative predicate skips the kind",
         [](TriggerRow& r, StoryProgress&) { set_predicate(r, -1, kPredicateNever); }, true},
        {"kind above 12", [](TriggerRow& r, StoryProgress&) { set_predicate(r, 0, 13); }, false},
        {"stage 1, entry slot 0", [](TriggerRow& r, StoryProgress&) { r.stage = 1; }, false},
        {"stage 1, entry slot 1",
         [](TriggerRow& r, StoryProgress& s) {
             r.stage = 1;
             // Code 3 is slot 1 at night (2 * 1 + 1), so the stage test compares with the slot,
             // not with the raw code.
             s.area_selected = 3;
         },
         true},
        {"night 1, day entry", [](TriggerRow& r, StoryProgress&) { r.night = 1; }, false},
        {"night 1, night entry",
         [](TriggerRow& r, StoryProgress& s) {
             r.night = 1;
             // Code 1 is slot 0 at night.
             s.area_selected = 1;
         },
         true},
        {"tournament 6, entry 5", [](TriggerRow& r, StoryProgress&) { r.tournament = 6; }, false},
        {"tournament 5, entry 5", [](TriggerRow& r, StoryProgress&) { r.tournament = 5; }, true},
        {"rule 8, entry rule 8", [](TriggerRow& r, StoryProgress&) { r.rule = 8; }, true},
        {"rule 9, entry rule 8", [](TriggerRow& r, StoryProgress&) { r.rule = 9; }, false},
    };
    for (const Case& c : cases) {
        tables_ = default_tables();
        // With day 0 and entry code 0, the current entry is tournament 5, whose rule is set to 8
        // on the next line. The tournament and rule cases rely on these two numbers.
        tables_.days[0] = BattleDayRow{{5, 6, 7, 8}};
        tables_.tournaments[5].rule = 8;
        story_ = StoryProgress{};
        TriggerRow& row = tables_.triggers[4];
        row = open_trigger(150, 10, 20, 1);
        // The edit must come after the tables, story and row are rebuilt, or its change would be
        // overwritten.
        c.edit(row, story_);
        const TriggerMatch match = find();
        EXPECT_EQ(match.index, c.fires ? 4 : kTriggerRows) << c.what;
        EXPECT_EQ(match.state, c.fires ? 150 : 20) << c.what;
    }
}

TEST_F(TriggerTest, PrerequisiteRangeInEitherOrder)
{
    tables_.triggers[9] = open_trigger(150, 10, 20, 1);
    tables_.triggers[9].prereq_first = 7;
    tables_.triggers[9].prereq_last = 4;
    // Events 4, 5 and 7 are done and 6 is not. Both ends of the range are satisfied, so this fails
    // only if the events between them are checked too.
    story_.events_done[0] = (1u << 4) | (1u << 5) | (1u << 7);
    EXPECT_EQ(find().index, kTriggerRows);
    story_.events_done[0] |= 1u << 6;
    EXPECT_EQ(find().index, 9);
}

// Runs each predicate kind against an entry into the area 1 ranker's tournament. The cases that
// concern wins depend on the counts stored at entry, which are 0 unless a case sets them.
TEST_F(TriggerTest, PredicateKinds)
{
    struct Case {
        const char* what;
        uint8_t kind;
        int32_t a;
        int32_t b;
        void (*setup)(ScheduleTables&, StoryProgress&);
        bool fires;
    };
    // The entry is slot 1 of day 3: tournament 31 (the area 1 ranker, rule 22).
    const auto ranker_entry = [](ScheduleTables&, StoryProgress&) {};
    const Case cases[] = {
        {"rule 1..4 fails on 22", kPredicateRule1To4, 0, 0, ranker_entry, false},
        {"rule 1..4", kPredicateRule1To4, 0, 0,
         [](ScheduleTables& t, StoryProgress&) { t.tournaments[31].rule = 4; }, true},
        {"area 1 ranker today", kPredicateAreaRankerToday, 1, 0, ranker_entry, true},
        {"area 1 ranker today, won", kPredicateAreaRankerToday, 1, 0,
         [](ScheduleTables&, StoryProgress& s) { s.won_tournaments[31] = 1; }, false},
        {"area 0 ranker today: slot 0 is rule 0", kPredicateAreaRankerToday, 0, 0, ranker_entry, false},
        {"ranker bout won", kPredicateRankerBoutWon, 0, 0,
         [](ScheduleTables&, StoryProgress& s) { s.won_tournaments[31] = 1; }, true},
        {"ranker bout not won", kPredicateRankerBoutWon, 0, 0, ranker_entry, false},
        {"ranker bout unwon", kPredicateRankerBoutUnwon, 0, 0, ranker_entry, true},
        {"ranker bout unwon, won before", kPredicateRankerBoutUnwon, 0, 0,
         [](ScheduleTables&, StoryProgress& s) {
             s.won_tournaments[31] = 1;
             s.ranker_wins_at_entry = 1;
         },
         false},
        {"ranker bout unwon any, won before", kPredicateRankerBoutUnwonAny, 0, 0,
         [](ScheduleTables&, StoryProgress& s) {
             // The same story as in the case before, with the win already counted at entry. This
             // kind accepts it, while kPredicateRankerBoutUnwon does not.
             s.won_tournaments[31] = 1;
             s.ranker_wins_at_entry = 1;
         },
         true},
        {"story >= 2 with 1", kPredicateStoryGe, 0, 2,
         [](ScheduleTables&, StoryProgress& s) { s.won_tournaments[14] = 1; }, false},
        {"story >= 2 with 2", kPredicateStoryGe, 0, 2,
         [](ScheduleTables&, StoryProgress& s) { s.won_tournaments[14] = s.won_tournaments[1] = 1; }, true},
        {"rule 23", kPredicateRule23, 0, 0,
         [](ScheduleTables& t, StoryProgress&) { t.tournaments[31].rule = 23; }, true},
        {"rule 23 fails on 22", kPredicateRule23, 0, 0, ranker_entry, false},
        {"class wins changed", kPredicateClassWinsChanged, 0, 0,
         [](ScheduleTables&, StoryProgress& s) { s.won_tournaments[1] = 1; }, true},
        {"class wins unchanged", kPredicateClassWinsChanged, 0, 0,
         [](ScheduleTables&, StoryProgress& s) {
             s.won_tournaments[1] = 1;
             // One class win now and one at entry means nothing changed. In the case above, the
             // entry count stays 0 and the same win counts as a change.
             s.class_wins_at_entry = 1;
         },
         false},
        {"songs >= 2 with 1", kPredicateSongsGe, 0, 2,
         [](ScheduleTables&, StoryProgress& s) { s.songs[5] = 1; }, false},
        {"songs >= 2 with 2 counted", kPredicateSongsGe, 0, 2,
         [](ScheduleTables&, StoryProgress& s) { s.songs[5] = s.songs[191] = 1; }, true},
        {"songs >= 2, one past 191", kPredicateSongsGe, 0, 2,
         [](ScheduleTables&, StoryProgress& s) { s.songs[5] = s.songs[192] = 1; }, false},
        {"class 1 wins >= 1", kPredicateClassWinsGe, 1, 1,
         [](ScheduleTables&, StoryProgress& s) { s.won_tournaments[1] = 1; }, true},
        {"class 0 wins >= 1", kPredicateClassWinsGe, 0, 1,
         [](ScheduleTables&, StoryProgress& s) { s.won_tournaments[1] = 1; }, false},
    };
    for (const Case& c : cases) {
        tables_ = default_tables();
        tables_.days[3] = BattleDayRow{{0, 31, 2, 3}};
        tables_.area_ranker_tournaments[1] = 31;
        tables_.tournaments[31].rule = 22;
        for (int k = 0; k < kClassGroupTournaments; ++k) {
            // Group 1 becomes tournaments 1, 2, 3 and so on, so a win at tournament 1 is a class 1
            // win in the cases above.
            tables_.class_tournaments[1][k] = k + 1;
        }
        story_ = StoryProgress{};
        story_.day = 3;
        // Code 2 is slot 1 by day, which selects 31 from the day 3 row.
        story_.area_selected = 2;
        TriggerRow& row = tables_.triggers[0];
        row = open_trigger(150, 10, 20, 1);
        // A predicate value for which the kind is looked at; a negative one would make the cases
        // pass without testing it.
        row.predicate = 1;
        row.predicate_kind = c.kind;
        row.predicate_a = c.a;
        row.predicate_b = c.b;
        // Runs last so that a case can override the shared setup, for example the rule of
        // tournament 31.
        c.setup(tables_, story_);
        EXPECT_EQ(find().index, c.fires ? 0 : kTriggerRows) << c.what;
    }
}

TEST_F(TriggerTest, RepeatableTriggerFiresAgainAfterItsChain)
{
    // Two talks on the exit 10 -> 20: row 1 repeats, row 2 follows it once.
    tables_.triggers[1] = open_trigger(150, 10, 20, -1);
    tables_.triggers[2] = open_trigger(151, 10, 20, 1);
    // A range of 1..1 makes row 2 wait for row 1 alone, so the first call can only pick row 1.
    tables_.triggers[2].prereq_first = 1;
    tables_.triggers[2].prereq_last = 1;

    EXPECT_EQ(next_event_for_state(story_, tables_, 10, 20), 150);
    EXPECT_EQ(story_.talk_src, 10);
    EXPECT_EQ(story_.talk_dst, 20);
    EXPECT_EQ(event_done(story_, 1), 1);
    // Leaving the first talk chains into the second.
    EXPECT_EQ(next_event_for_state(story_, tables_, 150, 99), 151);
    EXPECT_EQ(event_done(story_, 2), 1);
    // Nothing follows: the chain ends at the exit's state and the repeatable mark clears.
    EXPECT_EQ(next_event_for_state(story_, tables_, 151, 99), 20);
    // Only the repeating row loses its mark. Row 2 keeps its own, so the count below is 1.
    EXPECT_EQ(event_done(story_, 1), 0);
    EXPECT_EQ(event_done(story_, 2), 1);
    EXPECT_EQ(count_events_done(story_, tables_), 1);

    // The repeatable talk plays again; the once-only one does not.
    EXPECT_EQ(next_event_for_state(story_, tables_, 10, 20), 150);
    EXPECT_EQ(next_event_for_state(story_, tables_, 150, 99), 20);
    // The chain that just ended cleared row 1's mark once more, so the talk is available a third
    // time.
    EXPECT_EQ(next_event_for_state(story_, tables_, 10, 20), 150);
}

TEST_F(TriggerTest, OnceOnlyTriggerFiresOnce)
{
    tables_.triggers[0] = open_trigger(150, 10, 20, 1);
    EXPECT_EQ(next_event_for_state(story_, tables_, 10, 20), 150);
    EXPECT_EQ(next_event_for_state(story_, tables_, 150, 99), 20);
    // The end of the chain does not clear the mark of a row whose repeat is 1, so the exit now
    // leads straight to 20.
    EXPECT_EQ(next_event_for_state(story_, tables_, 10, 20), 20);
    EXPECT_EQ(story_.talk_src, 10);
}

TEST_F(TriggerTest, ShortTableIsNeverReadPastItsEnd)
{
    // The table is shorter than kTriggerRows and its last row holds the match, so the search has
    // to stop at the actual size. The empty tables below test the same limit with no rows at all.
    tables_.triggers.resize(3);
    tables_.triggers[2] = open_trigger(150, 10, 20, -1);
    EXPECT_EQ(next_event_for_state(story_, tables_, 10, 20), 150);
    EXPECT_EQ(next_event_for_state(story_, tables_, 150, 20), 20);
    ScheduleTables empty;
    EXPECT_EQ(next_event_for_state(story_, empty, 10, 20), 20);
    // With no day rows there is no lineup to look in, and -1 stands for no tournament.
    EXPECT_EQ(entry_tournament(story_, empty), -1);
}

} // namespace
