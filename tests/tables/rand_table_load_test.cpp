/*
 * Checks how the random-number table is read from tables/rand_table.sexp in a pack. Each case
 * builds a pack from text, loads it and reads the result through rand_table(), which is shared by
 * the whole process. The fixture therefore loads a known table first, so that a test can tell a
 * fresh load from values left in place.
 */
#include "tables/rand_table_load.h"

#include <gtest/gtest.h>

#include <string>

#include "table_pack.h"

namespace {

using table_test::CorePack;
using table_test::SexpFiles;

// A rand-table list of count values: i * 3 + offset, in decimal.
std::string rand_list(int count, int offset)
{
    std::string text = "(rand-table";
    for (int i = 0; i < count; ++i) {
        text += " " + std::to_string(i * 3 + offset);
    }
    return text + ")\n";
}

bool load_text(const std::string& text, std::string& error)
{
    // The pack is gone once this returns, yet the tests read the table afterwards, so the loaded
    // values must not depend on the pack.
    CorePack core(SexpFiles{{"tables/rand_table.sexp", text}});
    return load_rand_table(core.pack(), error);
}

class RandTableTest : public ::testing::Test {
protected:
    // Every case starts from a known table.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(load_text(rand_list(kRandTableSize, 1), error)) << error;
    }
};

TEST_F(RandTableTest, LoadsTheFirstRandTableList)
{
    std::string error = "kept";
    // Both earlier lists must be skipped: one has another name, the other has its name as a quoted
    // string. A successful load leaves the error text alone.
    ASSERT_TRUE(load_text("(other 1 2 3)\n(\"rand-table\" 9)\n" + rand_list(kRandTableSize, 5), error));
    EXPECT_EQ(error, "kept");
    EXPECT_EQ(rand_table().values[0], 5);
    EXPECT_EQ(rand_table().values[2046], 2046 * 3 + 5);
}

TEST_F(RandTableTest, ValueSyntax)
{
    // Ten entries, the nested list (7) included, each fill one place. Prefixes select hex and
    // octal, so 010 is 8 and 08 stops at 0. 4294967297 keeps its low 32 bits, 1, and the oversized
    // number ends as -1.
    std::string text = "(rand-table 0x10 010 -5 abc 4294967297 \"12\" (7) 0b1 99999999999999999999 08";
    for (int i = 10; i < kRandTableSize; ++i) {
        text += " 0";
    }
    text += ")";
    std::string error;
    ASSERT_TRUE(load_text(text, error)) << error;
    const int32_t expected[] = {16, 8, -5, 0, 1, 12, 0, 0, -1, 0};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(rand_table().values[i], expected[i]) << i;
    }
}

TEST_F(RandTableTest, FailuresKeepThePreviousTable)
{
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {rand_list(kRandTableSize - 1, 7), "rand_table.sexp: not 0x7FF values"},
        {rand_list(kRandTableSize + 1, 7), "rand_table.sexp: not 0x7FF values"},
        // Only the first list counts, even with the wrong length.
        {rand_list(3, 7) + rand_list(kRandTableSize, 7), "rand_table.sexp: not 0x7FF values"},
        {"(other 1)\n(\"rand-table\" 1 2)\n",
         "rand_table.sexp: no rand-table (gs_extract --only stage-props)"},
        {"", "rand_table.sexp: no rand-table (gs_extract --only stage-props)"},
        {"(rand-table 1", "can't parse tables/rand_table.sexp"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(load_text(c.text, error));
        EXPECT_EQ(error, c.error);
        // Still the fixture's values with offset 1. A partly applied load with offset 7 would show
        // 7 here.
        EXPECT_EQ(rand_table().values[0], 1);
        EXPECT_EQ(rand_table().values[2046], 2046 * 3 + 1);
    }

    CorePack without(SexpFiles{{"tables/other.sexp", "(x)"}});
    std::string error;
    EXPECT_FALSE(load_rand_table(without.pack(), error));
    EXPECT_EQ(error, "pack core has no tables/rand_table.sexp");
    EXPECT_EQ(rand_table().values[1], 4);
}

TEST_F(RandTableTest, ReloadOverwritesEveryValue)
{
    std::string error;
    ASSERT_TRUE(load_text(rand_list(kRandTableSize, 2), error));
    for (int i = 0; i < kRandTableSize; ++i) {
        ASSERT_EQ(rand_table().values[size_t(i)], i * 3 + 2) << i;
    }
}

} // namespace
