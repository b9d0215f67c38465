/*
 * Checks that the bark rules are read from a file in the core pack into a BarkTable. A form is
 * matched by its head and its numbers fill a fixed array by position, while unknown forms and
 * loose atoms are passed over. The table is cleared before it is filled, so old values do not
 * outlive a load that finds no file.
 */
#include "battle/hud/barks_table_load.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/hud/bark_table.h"
#include "battle/hud/hud_test_packs.h"

namespace {

// Returns the table even when the load failed, so a caller has to look at ok before trusting the
// values.
hud::BarkTable bark_table_read(const std::string& text, bool& ok, std::string& error)
{
    HudTestPacks packs({{"tables/barks.sexp", text}});
    EXPECT_TRUE(packs.opened()) << packs.error();
    hud::BarkTable table;
    table.speaker_rules[7] = 9; // a stale entry: the load clears it
    ok = hud::barks_table_load(table, packs.library().core(), error);
    return table;
}

TEST(BarksTableLoad, ReadsEachFormByItsHead)
{
    bool ok = false;
    std::string error;
    // Numbers follow C prefixes: 0x2 is 2 and 010 is octal 8. An entry that is no number, such as
    // junk, x or the list (1), reads as 0 but still takes its place, so 1e-1 lands at index 3.
    const hud::BarkTable t = bark_table_read("; bark rules\n"
                                             "(speaker-rule 9 9 9)\n"
                                             "(speaker-rule 1 0x2 010 -3 junk (1))\n"
                                             "(chance-ai 0.5 1)\n"
                                             "(chance-human 0.25 +2 x 1e-1)\n"
                                             "(chance-fixed-opponent 0.75)\n"
                                             "(ranker-defeat-scripts 0x1a 12 0xffffffff 99)\n"
                                             "(other 1 2) atom\n",
                                             ok, error);
    ASSERT_TRUE(ok) << error;
    EXPECT_TRUE(t.loaded);
    // The second speaker-rule form replaces the first whole: the entries it lacks are 0.
    const std::int32_t rules[] = {1, 2, 8, -3, 0, 0, 0};
    for (std::size_t k = 0; k < std::size(rules); ++k)
        EXPECT_EQ(t.speaker_rules[k], rules[k]) << k;
    EXPECT_EQ(t.chance_ai[0], 0.5f);
    EXPECT_EQ(t.chance_ai[1], 1.0f);
    for (std::size_t k = 2; k < t.chance_ai.size(); ++k)
        EXPECT_EQ(t.chance_ai[k], 0.0f) << k;
    EXPECT_EQ(t.chance_human[0], 0.25f);
    EXPECT_EQ(t.chance_human[1], 2.0f);
    EXPECT_EQ(t.chance_human[2], 0.0f);
    EXPECT_EQ(t.chance_human[3], 0.1f);
    EXPECT_EQ(t.chance_fixed_opponent[0], 0.75f);
    // 0x1a is 26, 0xffffffff wraps to -1, and the fourth number is dropped because the array holds
    // three.
    EXPECT_EQ(t.ranker_defeat_scripts, (std::array<std::int32_t, 3>{26, 12, -1}));
}

TEST(BarksTableLoad, AMissingTableLeavesItClearWithTheExtractHint)
{
    HudTestPacks packs({{"tables/other.sexp", "(x)"}});
    ASSERT_TRUE(packs.opened()) << packs.error();
    hud::BarkTable table;
    // Values set beforehand show that the failed load clears the table.
    table.loaded = true;
    table.chance_ai[3] = 1.0f;
    table.ranker_defeat_scripts[1] = 5;
    std::string error;
    EXPECT_FALSE(hud::barks_table_load(table, packs.library().core(), error));
    EXPECT_EQ(error, "pack core has no tables/barks.sexp (run gs_extract --only scenes)");
    EXPECT_FALSE(table.loaded);
    EXPECT_EQ(table.chance_ai[3], 0.0f);
    EXPECT_EQ(table.ranker_defeat_scripts[1], 0);
}

TEST(BarksTableLoad, AnUnparsableTableFails)
{
    // Starts as true so that the false below can only come from the load.
    bool ok = true;
    std::string error;
    const hud::BarkTable t = bark_table_read("(speaker-rule 1", ok, error);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(t.loaded);
    EXPECT_NE(error.find(" (run gs_extract --only scenes)"), std::string::npos) << error;
}

} // namespace
