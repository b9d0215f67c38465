// The written states, trigger and subtitle tables read back by the game's own readers.

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/movie_list.h"
#include "extract/tables/app_state_table.h"
#include "extract/tables/event_side_tables.h"
#include "extract/tables/event_trigger_table.h"
#include "frontend/states_table.h"
#include "game_tables_fixture.h"
#include "sexp/sexp_parser.h"
#include "tables/schedule_tables.h"

namespace {

using namespace tables_test;

// Five parallel columns are filled with patterns of different periods, so a reader or writer that
// mixes up two columns, or shifts one by a state, gives wrong values.
TEST(GameTablesReadback, StatesTableApplyTakesEveryValue)
{
    XbeImage xbe = game_tables_xbe();
    // Each column is 160 words, 640 bytes, so the next base is 0x280 higher.
    for (std::uint32_t i = 0; i < 160; ++i) {
        poke_i32(xbe, 0x2559c8 + 4 * i, i % 2 == 0 ? 60 : 30);
        poke_i32(xbe, 0x255c48 + 4 * i, static_cast<std::int32_t>(i % 3 == 0));
        // 7 and 160 share no factor, so each state gets a different restart target: state 23 gets
        // 161 % 160 = 1.
        poke_i32(xbe, 0x255ec8 + 4 * i, static_cast<std::int32_t>((i * 7) % 160));
        // Runs from -1 to 3, so a negative value makes the trip too.
        poke_i32(xbe, 0x256148 + 4 * i, static_cast<std::int32_t>(i % 5) - 1);
        // The last column has only 159 words; a write for state 159 would land beyond it.
        if (i < 159)
            poke_i32(xbe, 0x2563c8 + 4 * i, static_cast<std::int32_t>(i % 4 == 1));
    }
    // The image moves into the run here, so all poking has to be done before this line.
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_app_state_table(run.context));
    const bsexp::SexpDocument document = bsexp::sexp_parse(read_table(run, "states"));
    ASSERT_TRUE(document.ok);
    std::array<StateInfo, kFrontEndStateCount> states{};
    states_table_apply(document, states);
    for (std::uint32_t i = 0; i < 160; ++i) {
        EXPECT_EQ(states[i].cadence, i % 2 == 0 ? 60 : 30) << i;
        EXPECT_EQ(states[i].pause_allowed, i % 3 == 0) << i;
        EXPECT_EQ(states[i].restart, static_cast<std::int32_t>((i * 7) % 160)) << i;
        EXPECT_EQ(states[i].music, static_cast<std::int32_t>(i % 5) - 1) << i;
        // State 159 has no word in the column and must read back as 0.
        EXPECT_EQ(states[i].pad_pause, i < 159 ? static_cast<std::int32_t>(i % 4 == 1) : 0) << i;
    }
}

// Fills a single record with a value for each kind of field and follows it through the file into
// the reader's row.
TEST(GameTablesReadback, ScheduleTablesReadTheTriggers)
{
    XbeImage xbe = game_tables_xbe();
    // Record 4 of 36 bytes, at 0x1d0e00 + 144 = 0x1d0e90. An index other than 0 also checks that
    // the reader puts the row in its place.
    const std::uint32_t r = 0x1d0e00 + 36 * 4;
    poke_i32(xbe, r, 0x30);
    poke_i32(xbe, r + 4, 21);
    poke_i32(xbe, r + 8, 32);
    // A signed byte: 0xff has to come back as -1, as do the unused cast slots below.
    poke_u8(xbe, r + 0x0e, 0xff);
    poke_u8(xbe, r + 0x0f, 12);
    poke_u8(xbe, r + 0x11, 2);
    poke_u8(xbe, r + 0x15, 0xaa);
    const std::uint8_t cast[6] = {3, 0xff, 0xff, 0xff, 0xff, 0xff};
    poke_bytes(xbe, r + 0x17, cast, 6);
    poke_u16(xbe, r + 0x1e, 202);
    poke_f32(xbe, r + 0x20, 0.7f);
    TablesRun run(std::move(xbe));
    // Keeps what the writer prints to stderr out of the test log. The capture has to be ended
    // before another one can begin.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(extract::write_event_trigger_table(run.context));
    testing::internal::GetCapturedStderr();
    for (const char* other :
         {"tournaments", "tournament_rules", "day_schedule", "opponent_pools", "tournament_groups"})
        std::ofstream(run.dir / "tables" / (std::string(other) + ".sexp"));

    ScheduleTables tables;
    std::string error;
    ASSERT_TRUE(load_schedule_tables(tables, run.dir.path().string(), error)) << error;
    ASSERT_GT(tables.triggers.size(), 4u);
    const TriggerRow& row = tables.triggers[4];
    EXPECT_EQ(row.state, 0x30);
    EXPECT_EQ(row.src, 21);
    EXPECT_EQ(row.dst, 32);
    EXPECT_EQ(row.repeat, -1);
    EXPECT_EQ(row.predicate, 12);
    // The reader also sorts predicate 12 into a kind. The end of the test gets the same kind from
    // the name alone.
    EXPECT_EQ(row.predicate_kind, kPredicateRankerBoutWon);
    EXPECT_EQ(row.stage, 2);
    EXPECT_EQ(row.cast[0], 3);
    EXPECT_EQ(row.cast[5], -1);
    EXPECT_EQ(row.music, 202);
    // The record's 0.7 is kept as a whole percentage, 70.
    EXPECT_EQ(row.volume, 70);
    TriggerRow named;
    trigger_set_predicate_name(named, "ranker_bout_won");
    EXPECT_EQ(named.predicate_kind, row.predicate_kind);
}

// A subtitle takes 8 bytes: start, end and the address of its text. The 0xffff where a second
// start would be ends the list, so exactly one entry is expected.
TEST(GameTablesReadback, MovieSubtitlesReadBack)
{
    XbeImage xbe = game_tables_xbe();
    poke_string(xbe, kGameTablesStrings, "first line");
    poke_u16(xbe, 0x17cf88, 30);
    poke_u16(xbe, 0x17cf8a, 95);
    poke_u32(xbe, 0x17cf8c, kGameTablesStrings);
    poke_u16(xbe, 0x17cf90, 0xffff);
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_movie_files_table(run.context));
    std::vector<Subtitle> list;
    ASSERT_TRUE(movie_load_subtitles(list, run.dir.path().string()));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].start, 30);
    EXPECT_EQ(list[0].end, 95);
    EXPECT_EQ(list[0].text, "first line");
}

} // namespace
