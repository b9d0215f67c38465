/*
 * Runs apply_pose_options on small scenes and checks which launch options it replaces. The seat 0
 * fighter's build becomes a number, and the other builds replace the opponents as text.
 */
#include "battle/viewer/pose_options.h"

#include <gtest/gtest.h>

#include "battle/viewer/pose_scene.h"
#include "pc/settings/launch_options.h"

namespace {

PoseFighter fighter(const char* build, std::int32_t seat)
{
    PoseFighter f;
    f.build = build;
    f.seat = seat;
    return f;
}

TEST(PoseOptions, SceneSetsTheFightOptions)
{
    PoseScene scene;
    scene.stage = 3;
    scene.day = 4;
    scene.seed = 9;
    scene.steps = 120;
    scene.fighters = {fighter("12x", 0), fighter("o2", 1), fighter("5", -2), fighter("abc", -1)};
    LaunchOptions options;
    options.opponents = {"7"};
    options.pose_slot_values = {3};
    options.capture_path = "out.png";
    apply_pose_options(scene, options);
    EXPECT_EQ(options.stage, 3);
    EXPECT_EQ(options.day, 4);
    EXPECT_EQ(options.seed, 9);
    // With a capture path set, 120 steps give 121 frames.
    EXPECT_EQ(options.frames, 121);
    EXPECT_EQ(options.build, 12);
    EXPECT_EQ(options.opponents, (std::vector<std::string>{"o2", "5", "abc"}));
    // Seats 0 and 1 keep their numbers, while -2 and -1 both come out as -1.
    EXPECT_EQ(options.pose_slot_values, (std::vector<std::int32_t>{0, 1, -1, -1}));
}

TEST(PoseOptions, StepsCountOnlyForACapture)
{
    PoseScene scene;
    scene.steps = 120;
    scene.fighters = {fighter("x", 0)};
    LaunchOptions options;
    options.frames = 7;
    apply_pose_options(scene, options);
    EXPECT_EQ(options.frames, 7);
    // A build without leading digits reads as 0, where "12x" gave 12.
    EXPECT_EQ(options.build, 0);
    EXPECT_TRUE(options.opponents.empty());
}

} // namespace
