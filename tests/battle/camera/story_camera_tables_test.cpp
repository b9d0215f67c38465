#include <gtest/gtest.h>

#include "battle/support/fight_fixture.h"

namespace {

TEST(StoryStart, LoadsTheCameraTablesOnce)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    ASSERT_TRUE(f.start(1)) << f.error;
    EXPECT_TRUE(f.run.camera_tables.loaded);
    ASSERT_EQ(f.run.camera_tables.rails[0].size(), 2u);
    EXPECT_FLOAT_EQ(f.run.camera_tables.rails[0][1].x, 10.0f);
}

// Without the camera rails the fight runs without scene cameras: the start says so on
// standard error and succeeds with an empty error text.
TEST(StoryStart, MissingCameraTablesAreNoFailure)
{
    FightFixture f;
    f.packs.tables.erase("camera_rails.sexp");
    ASSERT_TRUE(f.write_packs()) << f.error;
    testing::internal::CaptureStderr();
    const bool started = f.start(1);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started) << f.error;
    EXPECT_EQ(f.error, "");
    EXPECT_FALSE(f.run.camera_tables.loaded);
    // The HUD's load lines come before it.
    EXPECT_NE(
        err.find(
            "\nscene cameras: pack core has no tables/camera_rails.sexp (run gs_extract --only scenes)\n"),
        std::string::npos)
        << err;
}

} // namespace
