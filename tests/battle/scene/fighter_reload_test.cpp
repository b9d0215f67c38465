/*
 * Checks that a fighter can be reloaded into a slot of a loaded stage. SetUp writes the test
 * packs, initialises the scenery and loads the stage, in that order. The tests then read the
 * scenery or call reload, which also captures what is printed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "battle/scene/scene_services.h"
#include "battle/scene/scenery.h"
#include "battle/scene/support/recording_renderer.h"
#include "support/fight_packs.h"

namespace {

class FighterReloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(packs.write(error)) << error;
        scenery_init(scenery);
        testing::internal::CaptureStdout();
        const bool loaded = stage_load(scenery, recording.renderer, packs.library, 0, 0, error, {});
        // The capture ends before the assertion, because a failed ASSERT returns from SetUp and
        // would leave stdout captured.
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << error;
    }

    // Fills out on failure too, and returns the result instead of asserting it, so that a test can
    // expect failure.
    bool reload(int slot, std::int32_t build, std::string& error, std::string& out)
    {
        testing::internal::CaptureStdout();
        const bool ok = fighter_reload(scenery, recording.renderer, packs.library, slot, build, error);
        out = testing::internal::GetCapturedStdout();
        return ok;
    }

    qt_test::FightPacks packs;
    qt_test::RecordingRenderer recording;
    Scenery scenery;
};

TEST_F(FighterReloadTest, TheStageLoadKeepsTheManifestAndTheFighterTable)
{
    EXPECT_EQ(scenery.manifest.count(qt_test::FightPacks::kLegMotionSet), 1u);
    EXPECT_EQ(scenery.fighter_table.builds.size(), 1u);
    EXPECT_EQ(scenery.fighter_builds[0], 0);
}

TEST_F(FighterReloadTest, AReloadAssemblesTheBuildIntoItsSlot)
{
    std::string error;
    std::string out;
    ASSERT_TRUE(reload(3, 0, error, out)) << error;
    EXPECT_EQ(out, "build 0 : body class 0, leg class 3, weapon classes -1 -1 -1 -1, colour 0\n");
    const SceneFighter& fighter = scenery.fighters[3];
    // The fighter points at the table kept in the scenery, so that table has to outlive it.
    EXPECT_EQ(fighter.table, &scenery.fighter_table);
    EXPECT_EQ(fighter.build, 0);
    EXPECT_EQ(fighter.classes[kPartLeg], qt_test::FightPacks::kLegClass);
    EXPECT_EQ(fighter.motions[kMotionLeg].asset, qt_test::FightPacks::kLegMotionSet);
    EXPECT_EQ(fighter.leg_graph, 0);
    EXPECT_EQ(scenery.fighter_builds[3], 0);
    // No pack stays cached in the library once the reload is done.
    EXPECT_EQ(packs.library.cached_count(), 0u);
}

TEST_F(FighterReloadTest, SlotsOutsideOneToFiveAndBadBuildsFail)
{
    struct Case {
        int slot;
        std::int32_t build;
        std::string error;
    };
    const Case cases[] = {
        {0, 0, "fighter slot 0 is not 1 to 5"},
        {6, 0, "fighter slot 6 is not 1 to 5"},
        {1, 4, "no build row 4 in tables/fighter_assets.sexp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        std::string error;
        std::string out;
        EXPECT_FALSE(reload(c.slot, c.build, error, out));
        EXPECT_EQ(error, c.error);
    }
    // The failed request for build 4 leaves slot 1 without a build.
    EXPECT_EQ(scenery.fighter_builds[1], -1);
    EXPECT_EQ(scenery.fighters[1].build, -1);
}

} // namespace
