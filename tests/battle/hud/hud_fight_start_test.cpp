/*
 * Starts whole fights through a FightFixture and checks what each start did to the HUD. A test
 * edits the fixture's pack entries, writes them with write_packs and only then calls start, so a
 * missing entry is met by the real loading path. Story fights load the HUD tables and measure
 * barks, a show fight does neither, and a failed HUD load fails the whole start with the loader's
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/support/fight_fixture.h"
#include "support/test_support.h"
#include "world/data/battle_data.h"

namespace {

constexpr int kStoryFight = 1;
constexpr int kShowFight = 2;

TEST(HudFightStart, AStoryFightLoadsTheHud)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    testing::internal::CaptureStderr();
    // The result is kept and asserted only after the capture has ended; an ASSERT in between would
    // return with stderr still captured, and gtest allows one capture at a time.
    const bool started = f.start(kStoryFight);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started) << f.error;
    EXPECT_TRUE(f.run.hud.tables_loaded);
}

TEST(HudFightStart, AStoryFightMeasuresItsRankerDefeatBarks)
{
    FightFixture f;
    // Three cases in one list: 0x10 has a script below, 0 stands between, and 0x11 has no script.
    // Script names carry the id in hex.
    f.packs.core_entries["tables/barks.sexp"] = "(ranker-defeat-scripts 0x10 0 0x11)";
    ASSERT_TRUE(f.write_packs()) << f.error;
    qt_test::TempDir talks;
    qt_test::write_file(talks / "text/bark.sexp", "");
    qt_test::write_file(talks / "scripts/bark.sexp", "(script bark_10 (wait 1) (wait 1))\n");
    f.ui.data_folder = talks.path().string();
    testing::internal::CaptureStderr();
    const bool started = f.start(kStoryFight);
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started) << f.error;
    EXPECT_EQ(f.run.hud.bark.bark_ids, (std::array<std::int32_t, 3>{0x10, 0, 0x11}));
    ASSERT_TRUE(f.world->battle_data);
    const std::int32_t* lengths = f.world->battle_data->bark_values;
    EXPECT_EQ(lengths[0], 6);
    EXPECT_EQ(lengths[1], 0);
    EXPECT_EQ(lengths[2], 0);
    // A missing script costs one line on stderr and a length of 0, but does not fail the start.
    EXPECT_NE(printed.find("hud: no script bark_11 in "), std::string::npos) << printed;
}

TEST(HudFightStart, AShowFightLoadsNoHud)
{
    FightFixture f;
    // The same removal fails a story fight in the test below, so a successful start here shows
    // that the layout was not asked for.
    f.packs.core_entries.erase("ui/layouts/hud.sexp");
    ASSERT_TRUE(f.write_packs()) << f.error;
    testing::internal::CaptureStderr();
    const bool started = f.start(kShowFight);
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started) << f.error;
    EXPECT_FALSE(f.run.hud.tables_loaded);
    EXPECT_EQ(printed.find("hud: "), std::string::npos) << printed;
}

TEST(HudFightStart, AFailedHudLoadFailsTheStartWithItsText)
{
    // Each case sets one of the two keys. Layout keys are full paths in core_entries; table keys
    // are bare file names in tables, which the error shows under tables/.
    struct Case {
        const char* name;
        const char* layout; // a core entry taken away, or null
        const char* table;  // a table taken away, or null
        const char* error;
    };
    const Case cases[] = {
        {"hud layout", "ui/layouts/hud.sexp", nullptr, "no pack holds ui/layouts/hud.sexp"},
        {"battle layout", "ui/layouts/battle.sexp", nullptr, "no pack holds ui/layouts/battle.sexp"},
        {"identities", nullptr, "identities.sexp", "no pack holds tables/identities.sexp"},
        {"reaction profiles", nullptr, "reaction_profiles.sexp",
         "no pack holds tables/reaction_profiles.sexp"},
    };
    for (const Case& c : cases) {
        FightFixture f;
        if (c.layout != nullptr)
            f.packs.core_entries.erase(c.layout);
        if (c.table != nullptr)
            f.packs.tables.erase(c.table);
        ASSERT_TRUE(f.write_packs()) << f.error;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(f.start(kStoryFight)) << c.name;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(f.error, c.error) << c.name;
        EXPECT_FALSE(f.run.hud.tables_loaded) << c.name;
    }
}

} // namespace
