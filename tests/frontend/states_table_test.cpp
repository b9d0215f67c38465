/*
 * Writes small tables of state rows as text, runs them through the parser and
 * `states_table_apply`, and checks the resulting array of `StateInfo`. Each row lands at the index
 * its id gives, and the tests probe the fields a row leaves out, ids outside the array and
 * repeated ids. The last test also compares the `restart` numbers with what `strtol` makes of the
 * same texts.
 */
#include "frontend/states_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sexp/sexp_parser.h"
#include "support/libc_numbers.h"

namespace {

// Each call fills a new array, so no row carries over from one text to the next. An id that no row
// names keeps its defaults, and these differ from those of a bare row: `restart` is 40 without a
// row but 0 for a row with an id alone.
std::array<StateInfo, kFrontEndStateCount> states_from(const char* text)
{
    std::array<StateInfo, kFrontEndStateCount> states{};
    states_table_apply(bsexp::sexp_parse_text(text), states);
    return states;
}

TEST(StatesTable, RowsByIdWithTheirDefaults)
{
    // `restart` follows C number prefixes: 0x28 is 40, 010 is octal and gives 8, and a word
    // without digits gives 0. The row without an id carries cadence 5, so state 0 still at 60
    // shows that it was not taken as id 0.
    const auto states =
        states_from("(boot (id 6))\n"
                    "(state (id 6) (name \"battle\") (cadence 30) (pause_allowed 1) (restart 0x28)"
                    " (music 12) (pad_pause 1) (entry 0x1234))\n"
                    "(state (id 7))\n"
                    "(state (id 8) (restart 40) (pause_allowed 2))\n"
                    "(state (id 9) (restart 010))\n"
                    "(state (id 10) (restart none))\n"
                    "(state (id 161) (cadence 5))\n(state (id -1) (cadence 5))\n(state (cadence 5))\n"
                    "(state (id 160) (name options))\n");
    EXPECT_EQ(states[6].name, "battle");
    EXPECT_EQ(states[6].cadence, 30);
    EXPECT_TRUE(states[6].pause_allowed);
    EXPECT_EQ(states[6].restart, 40);
    EXPECT_EQ(states[6].music, 12);
    EXPECT_EQ(states[6].pad_pause, 1);
    // A row with an id alone.
    EXPECT_EQ(states[7].name, "");
    EXPECT_EQ(states[7].cadence, 60);
    EXPECT_FALSE(states[7].pause_allowed);
    EXPECT_EQ(states[7].restart, 0);
    EXPECT_EQ(states[7].music, -1);
    EXPECT_EQ(states[7].pad_pause, 0);
    EXPECT_EQ(states[8].restart, 40);
    EXPECT_TRUE(states[8].pause_allowed);
    EXPECT_EQ(states[9].restart, 8);
    EXPECT_EQ(states[10].restart, 0);
    // No row: the defaults before the table.
    EXPECT_EQ(states[11].restart, 40);
    EXPECT_EQ(states[11].cadence, 60);
    EXPECT_EQ(states[0].cadence, 60) << "the rows outside 0..160 are skipped";
    EXPECT_EQ(states[160].name, "pc_config");
}

TEST(StatesTable, ALaterRowReplacesTheEarlierOne)
{
    const auto states = states_from("(state (id 6) (cadence 30) (music 4))\n(state (id 6) (name again))\n");
    EXPECT_EQ(states[6].name, "again");
    EXPECT_EQ(states[6].cadence, 60);
    EXPECT_EQ(states[6].music, -1);
}

} // namespace

namespace {

TEST(StatesTable, TheEdgeRowsAndRestartAgainstLibc)
{
    // Text i goes to state 20 + i, clear of the edge rows below, so "0x28" is read back from state
    // 20, "010" from 22 and "x" from 23.
    const std::vector<std::string> restarts = {"0x28", "40", "010", "x", "-0x10", "0"};
    const std::vector<qt_test::LibcNumber> libc = qt_test::libc_numbers(restarts);
    // This has to stop the test, since the loop further down indexes `libc` by the position in
    // `restarts`.
    ASSERT_EQ(libc.size(), restarts.size()) << "python3 could not run";
    std::string text =
        "(state (id 161) (cadence 5))\n(state (id -1) (cadence 5))\n(state (id 3))\n"
        "(state (id 4) (pause_allowed 2))\n(state (id 5) (cadence 30))\n(state (id 5) (music 9))\n"
        "(state (id 6) (cadence 0))\n(state (id 7) (cadence 99))\n(state (id 8) (cadence 1))\n";
    for (std::size_t i = 0; i < restarts.size(); ++i)
        text += "(state (id " + std::to_string(20 + i) + ") (restart " + restarts[i] + "))\n";
    // What the table prints on stderr is captured and dropped; only the array is judged.
    testing::internal::CaptureStderr();
    const auto states = states_from(text.c_str());
    testing::internal::GetCapturedStderr();
    for (std::size_t i = 0; i < restarts.size(); ++i)
        EXPECT_EQ(states[20 + i].restart, libc[i].strtol) << restarts[i];
    EXPECT_EQ(states[20].restart, 40);
    EXPECT_EQ(states[22].restart, 8);
    EXPECT_EQ(states[23].restart, 0);
    EXPECT_EQ(states[3].restart, 0) << "an id-only row";
    EXPECT_EQ(states[3].cadence, 60);
    EXPECT_EQ(states[3].music, -1);
    EXPECT_TRUE(states[4].pause_allowed);
    EXPECT_EQ(states[5].cadence, 60) << "the later row of an id replaces the earlier whole";
    EXPECT_EQ(states[5].music, 9);
    EXPECT_EQ(states[6].cadence, 2) << "0 would divide by zero";
    EXPECT_EQ(states[7].cadence, 60) << "above 60 the clock would not move";
    EXPECT_EQ(states[8].cadence, 2);
    EXPECT_EQ(states[0].cadence, 60);
    EXPECT_EQ(states[0].restart, 40) << "no row";
}

} // namespace
