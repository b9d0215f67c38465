/*
 * Pokes known values into a made-up game image at the tables' fixed addresses, runs one table
 * writer at a time and compares the text it writes. Values go in by raw byte offset, so the tests
 * pin the record layouts as well as the output format: field order, number style, line breaks,
 * header and comment lines. Pokes must come before the image is moved into a TablesRun, whose
 * context then reads it. Rows left unpoked read as zero and show how null pointers and zero fields
 * are printed.
 */
#include "extract/tables/tournament_tables.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_tables_fixture.h"

namespace {

using namespace tables_test;

// Record sizes are repeated as plain numbers in the tests: 108 bytes for a tournament, 44 for a
// rule, 36 for a pool, 60 for a day and 4 for a group entry. Row n of a table starts at its
// address plus n times that size.
constexpr std::uint32_t kTourneyTestTournaments = 0x24B2A0;
constexpr std::uint32_t kTourneyTestRules = 0x24D020;
constexpr std::uint32_t kTourneyTestPools = 0x24D4F0;
constexpr std::uint32_t kTourneyTestDays = 0x249EC0;
constexpr std::uint32_t kTourneyTestGroups = 0x253280;

// A text without a line feed comes back whole, since find then gives npos.
std::string tourney_test_header(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// Counts the unbroken run of lines at the top that start with ";; " and leaves two out, the header
// line being one of them. The rules table's expected 4 therefore means six such lines. With fewer
// than two the unsigned result wraps to a huge number, which still fails the comparison.
std::size_t tourney_test_comment_count(const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; text.compare(at, 3, ";; ") == 0; at = text.find('\n', at) + 1)
        ++count;
    return count - 2;
}

// The weights of an unpoked row. At 160 characters they run past the usual line width, which shows
// that this group is kept whole rather than wrapped.
const std::string kZeroWeights = "(pickup_weights (score_100 0) (score_500 0) (score_1000 0) (score_10000 0) "
                                 "(repair_10 0) (repair_30 0) (repair_50 0) (refill_30 0) (refill_50 0) "
                                 "(refill_100 0))";

TEST(TournamentTables, RuleRows)
{
    XbeImage xbe = game_tables_xbe();
    poke_string(xbe, kGameTablesStrings, "Class C");
    poke_string(xbe, kGameTablesStrings + 16, "");
    // A rule is eleven 4-byte fields: name and subtitle pointers at 0x00 and 0x04, the fee at
    // 0x08, the two weights as floats at 0x0C and 0x10, the body class at 0x14, four leg classes
    // from 0x18 and the extra at 0x28. Together they make the 44 bytes added here to reach rule 1.
    const std::uint32_t r0 = kTourneyTestRules;
    poke_u32(xbe, r0 + 0x04, kGameTablesStrings + 16); // an empty subtitle, not none
    poke_f32(xbe, r0 + 0x0C, -1.0f);
    poke_f32(xbe, r0 + 0x10, 12.5f);
    poke_i32(xbe, r0 + 0x14, 7);
    poke_i32(xbe, r0 + 0x18, 8);
    poke_i32(xbe, r0 + 0x1C, -1);
    poke_i32(xbe, r0 + 0x20, -1);
    poke_i32(xbe, r0 + 0x24, -1);
    poke_i32(xbe, r0 + 0x28, -1);
    const std::uint32_t r1 = r0 + 44;
    poke_u32(xbe, r1, kGameTablesStrings);
    poke_i32(xbe, r1 + 0x08, -250);
    // 0.1f has no exact binary form; the row must still print 0.1, not the longer digits of the
    // stored value.
    poke_f32(xbe, r1 + 0x0C, 0.1f);
    poke_i32(xbe, r1 + 0x18, 2);
    poke_i32(xbe, r1 + 0x28, 1);
    poke_i32(xbe, r0 + 44 * 28, 0x12345); // the pools start past the last rule
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_tournament_rules_table(run.context));
    const std::string text = read_table(run, "tournament_rules");
    EXPECT_EQ(tourney_test_header(text),
              ";; tournament_rules: tournament_rules (TournamentRule) at 0x24d020 in the "
              "retail XBE, 28 rows. Written by gs_extract (tables);");
    EXPECT_EQ(tourney_test_comment_count(text), 4u);
    const std::vector<std::string> rows = table_rows(text);
    ASSERT_EQ(rows.size(), 28u);
    // The first line here is exactly 100 characters long, so a part may end on column 100. In row
    // 1 the same body_class part would end at column 108 and moves to the second line. The null
    // name prints nil, while the subtitle that points at an empty string prints a pair of quotes.
    EXPECT_EQ(rows[0],
              "(rule (id 0) (name nil) (subtitle \"\") (entry_fee 0) (weight_min -1) (weight_max 12.5) "
              "(body_class 7)\n  (leg_classes 8 -1 -1 -1) (extra -1))");
    EXPECT_EQ(rows[1], "(rule (id 1) (name \"Class C\") (subtitle nil) (entry_fee -250) (weight_min 0.1) "
                       "(weight_max 0)\n  (body_class 0) (leg_classes 2 0 0 0) (extra 1))");
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_TRUE(rows[i].starts_with("(rule (id " + std::to_string(i) + ") ")) << rows[i];
    // 74565 is 0x12345 in decimal, the value poked just past the table: 28 rules of 44 bytes are
    // 0x4D0 bytes, and 0x24D020 + 0x4D0 is 0x24D4F0, where the pools begin.
    EXPECT_EQ(text.find("74565"), std::string::npos);
    EXPECT_EQ(run.manifest.entries.back(),
              "(table (file \"tables/tournament_rules.sexp\") (decomp "
              "\"tournament_rules (TournamentRule)\") (xbe 0x24d020) (rows 28))");
}

TEST(TournamentTables, TournamentRows)
{
    XbeImage xbe = game_tables_xbe();
    poke_string(xbe, kGameTablesStrings, "Cup");
    const std::uint32_t t1 = kTourneyTestTournaments + 108;
    poke_u32(xbe, t1, kGameTablesStrings);
    // The seven integers after the name, from rule at 0x04 to reserve_pool at 0x1C. They differ
    // from one another, so two swapped fields would show in row 1.
    const std::int32_t fields[] = {3, 1, -99, 99, 2, 5, -1};
    for (std::uint32_t k = 0; k < 7; ++k)
        poke_i32(xbe, t1 + 4 + 4 * k, fields[k]);
    // Eight pool slots fill 0x20 to 0x3C: 270 and 271, then six of -1. Unused slots are printed as
    // they are, not dropped.
    for (std::uint32_t k = 0; k < 8; ++k)
        poke_i32(xbe, t1 + 0x20 + 4 * k, k < 2 ? static_cast<std::int32_t>(270 + k) : -1);
    poke_i32(xbe, t1 + 0x40, 1186);
    // Mixes fractions, a negative, a zero and whole numbers; the whole ones must print without a
    // decimal point, so -1.0f gives -1 and 100 stays 100.
    const float weights[10] = {0.1f, 12.5f, -1.0f, 0, 0.25f, 1, 2, 3, 4, 100};
    for (std::uint32_t k = 0; k < 10; ++k)
        poke_f32(xbe, t1 + 0x44 + 4 * k, weights[k]);
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_tournaments_table(run.context));
    const std::string text = read_table(run, "tournaments");
    EXPECT_EQ(tourney_test_header(text),
              ";; tournaments: tournaments (Tournament) at 0x24b2a0 in the retail XBE, "
              "56 rows. Written by gs_extract (tables);");
    EXPECT_EQ(tourney_test_comment_count(text), 5u);
    const std::vector<std::string> rows = table_rows(text);
    ASSERT_EQ(rows.size(), 56u);
    // All-zero weights still name their ten kinds; the weights, never split, always start a line.
    EXPECT_EQ(rows[0], "(tournament (id 0) (name nil) (rule 0) (night 0) (level_min 0) (level_max 0) "
                       "(regular_quota 0)\n  (max_opponents 0) (reserve_pool 0) (pools 0 0 0 0 0 0 0 0) "
                       "(fixed_opponent 0)\n  " +
                           kZeroWeights + ")");
    EXPECT_EQ(rows[1],
              "(tournament (id 1) (name \"Cup\") (rule 3) (night 1) (level_min -99) (level_max 99) "
              "(regular_quota 2)\n  (max_opponents 5) (reserve_pool -1) (pools 270 271 -1 -1 -1 -1 -1 "
              "-1) (fixed_opponent 1186)\n  (pickup_weights (score_100 0.1) (score_500 12.5) "
              "(score_1000 -1) (score_10000 0) (repair_10 0.25) (repair_30 1) (repair_50 2) "
              "(refill_30 3) (refill_50 4) (refill_100 100)))");
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_TRUE(rows[i].starts_with("(tournament (id " + std::to_string(i) + ") ")) << rows[i];
}

TEST(TournamentTables, PoolRows)
{
    XbeImage xbe = game_tables_xbe();
    // Nine integers make a pool, the primary and then eight alternates, so this sets the whole of
    // row 5 to -1.
    for (std::uint32_t k = 0; k < 9; ++k)
        poke_i32(xbe, kTourneyTestPools + 36 * 5 + 4 * k, -1);
    poke_i32(xbe, kTourneyTestPools + 36 * 271, 1186);
    // Offset 32 is the ninth integer, the last alternate. Setting both ends of the last row proves
    // that row 271 is read at its full width.
    poke_i32(xbe, kTourneyTestPools + 36 * 271 + 32, 7);
    poke_i32(xbe, kTourneyTestPools + 36 * 272, 99); // the dealer stock
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_opponent_pools_table(run.context));
    const std::string text = read_table(run, "opponent_pools");
    EXPECT_EQ(tourney_test_header(text),
              ";; opponent_pools: opponent_pools (OpponentPool) at 0x24d4f0 in the "
              "retail XBE, 272 rows. Written by gs_extract (tables);");
    EXPECT_EQ(tourney_test_comment_count(text), 2u);
    const std::vector<std::string> rows = table_rows(text);
    ASSERT_EQ(rows.size(), 272u);
    EXPECT_EQ(rows[0], "(pool (id 0) (primary 0) (alternates 0 0 0 0 0 0 0 0))");
    EXPECT_EQ(rows[5], "(pool (id 5) (primary -1) (alternates -1 -1 -1 -1 -1 -1 -1 -1))");
    EXPECT_EQ(rows[271], "(pool (id 271) (primary 1186) (alternates 0 0 0 0 0 0 0 7))");
}

TEST(TournamentTables, DayRowsAlwaysWrap)
{
    XbeImage xbe = game_tables_xbe();
    // Fifteen integers make a day. The remainder keeps each value to one digit, so the row is as
    // narrow as it can be: 10 to 14 become 0 to 4, seen from back to gantrek.
    for (std::uint32_t k = 0; k < 15; ++k)
        poke_i32(xbe, kTourneyTestDays + 60 + 4 * k, static_cast<std::int32_t>(k % 10));
    for (std::uint32_t k = 0; k < 15; ++k)
        poke_i32(xbe, kTourneyTestDays + 60 * 59 + 4 * k, k == 14 ? 23 : -1);
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_day_schedule_table(run.context));
    const std::string text = read_table(run, "day_schedule");
    EXPECT_EQ(tourney_test_header(text),
              ";; day_schedule: day_schedule (DaySchedule) at 0x249ec0 in the retail "
              "XBE, 60 rows. Written by gs_extract (tables);");
    EXPECT_EQ(tourney_test_comment_count(text), 3u);
    const std::vector<std::string> rows = table_rows(text);
    ASSERT_EQ(rows.size(), 60u);
    // One-digit values: the part that would pass column 100 starts the second line.
    EXPECT_EQ(rows[1], "(day (id 1) (dealer 0 1 2) (tournament 3 4 5 6) (body 7) (leg 8) (arm 9) (back 0) "
                       "(option 1)\n  (color 2) (sticker 3) (gantrek 4))");
    // The two-digit id and the minus signs widen the parts, so the break comes one part sooner
    // than in row 1: the first line ends at column 93 and option would reach 105.
    EXPECT_EQ(rows[59], "(day (id 59) (dealer -1 -1 -1) (tournament -1 -1 -1 -1) (body -1) (leg -1) (arm -1) "
                        "(back -1)\n  (option -1) (color -1) (sticker -1) (gantrek 23))");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i].starts_with("(day (id " + std::to_string(i) + ") ")) << rows[i];
        EXPECT_NE(rows[i].find("\n  "), std::string::npos) << rows[i];
        // A break replaces one space with a line feed and two spaces, which adds 2 characters to
        // the length of the row on one line.
        EXPECT_GE(rows[i].size(), 126u + 2u); // with the break's line feed and indent
    }
}

TEST(TournamentTables, GroupRows)
{
    XbeImage xbe = game_tables_xbe();
    // Each entry holds its own index, so the printed numbers show which words a group took: 0 to
    // 23 for the three stages of eight, 24 to 26 for the area rankers.
    for (std::uint32_t k = 0; k < 28; ++k)
        poke_i32(xbe, kTourneyTestGroups + 4 * k, static_cast<std::int32_t>(k));
    // Breaks the index pattern for the last entry, so the final row must come from the image and
    // not from a running count.
    poke_i32(xbe, kTourneyTestGroups + 4 * 27, 55);
    poke_i32(xbe, kTourneyTestGroups + 4 * 28, 77); // past the First Ranker
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_tournament_groups_table(run.context));
    const std::string text = read_table(run, "tournament_groups");
    EXPECT_EQ(tourney_test_header(text),
              ";; tournament_groups: class_tournaments, area_ranker_tournaments, first_ranker_tournaments at "
              "0x253280 in the retail XBE, 5 rows. Written by gs_extract (tables);");
    EXPECT_EQ(tourney_test_comment_count(text), 1u);
    // Comparing the whole list checks the count and order too: three arrays lying end to end are
    // written as one table of five rows.
    EXPECT_EQ(table_rows(text), (std::vector<std::string>{
                                    "(class_tournaments (stage 0) (tournaments 0 1 2 3 4 5 6 7))",
                                    "(class_tournaments (stage 1) (tournaments 8 9 10 11 12 13 14 15))",
                                    "(class_tournaments (stage 2) (tournaments 16 17 18 19 20 21 22 23))",
                                    "(area_ranker_tournaments (tournaments 24 25 26))",
                                    "(first_ranker_tournaments (tournaments 55))",
                                }));
}

} // namespace
