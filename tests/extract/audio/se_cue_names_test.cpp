/*
 * Checks the fixed table that names sound cues by bank and cue number: first its rows as a whole,
 * for counts, ranges, duplicates and loop marks, then the lookup that other code uses to find a
 * row or get null.
 */
#include "extract/audio/se_cue_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

TEST(SeCueNames, RowsPerBankLoopedAndUnique)
{
    const auto rows = extract::se_cue_names();
    EXPECT_EQ(rows.size(), 116u);
    int per_bank[4] = {};
    int looped = 0;
    std::set<std::pair<int, int>> pairs;
    std::set<std::pair<int, int>> looped_pairs;
    for (const extract::SeCueName& row : rows) {
        // The bank number indexes per_bank below, so a row out of range has to end the test here.
        ASSERT_GE(row.bank, 0);
        ASSERT_LT(row.bank, 4);
        ++per_bank[row.bank];
        // The insert reports false for a pair seen before; a second row for one cue would leave
        // the lookup with two answers.
        EXPECT_TRUE(pairs.insert({row.bank, row.cue}).second) << row.bank << " " << row.cue;
        EXPECT_FALSE(std::string(row.name).empty());
        if (row.looped) {
            ++looped;
            looped_pairs.insert({row.bank, row.cue});
        }
    }
    // The four counts add up to the 116 rows above, so a row moved to another bank shows here even
    // when the total stays right.
    EXPECT_EQ(per_bank[0], 27);
    EXPECT_EQ(per_bank[1], 41);
    EXPECT_EQ(per_bank[2], 3);
    EXPECT_EQ(per_bank[3], 45);
    EXPECT_EQ(looped, 9);
    EXPECT_EQ(looped_pairs,
              (std::set<std::pair<int, int>>{
                  {1, 1}, {1, 5}, {1, 24}, {1, 25}, {1, 29}, {1, 30}, {1, 47}, {3, 1}, {3, 5}}));
}

TEST(SeCueNames, FindByBankAndCue)
{
    // Checked first because the next line reads through the pointer.
    ASSERT_NE(extract::find_se_cue_name(3, 6), nullptr);
    EXPECT_STREQ(extract::find_se_cue_name(3, 6)->name, "jump");
    EXPECT_STREQ(extract::find_se_cue_name(0, 47)->name, "ending_shot");
    EXPECT_STREQ(extract::find_se_cue_name(2, 2)->name, "missile_launch_ai");
    EXPECT_STREQ(extract::find_se_cue_name(3, 50)->name, "gate_open");
    // Bank 0 has numbers without a row: its 27 rows reach cue 47.
    EXPECT_EQ(extract::find_se_cue_name(0, 2), nullptr);
    EXPECT_EQ(extract::find_se_cue_name(2, 3), nullptr);
    EXPECT_EQ(extract::find_se_cue_name(4, 0), nullptr);
    // 4294967295 would turn into -1 in a signed 32-bit integer; it must be compared at full width
    // and match no row.
    EXPECT_EQ(extract::find_se_cue_name(0, 0x100000000ull - 1), nullptr);
}
