/*
 * Fixes the exact text of the views trace, built by views_trace_text from an array of views, a
 * count and a draw snapshot. Lines for the views come first, then one for each present fighter,
 * and each line ends with the path of the picture it belongs to.
 */
#include "battle/run/views_trace.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/scene/draw_snapshot.h"

namespace {

// One snapshot serves three calls: with two views, with none, and with no fighter present either.
TEST(ViewsTrace, EachViewThenEachPresentFighter)
{
    // Fields left unset show their defaults in the expected text: view 0 never sets fov and prints
    // 52, while view 1 sets it to 60.
    SceneView views[2];
    views[0].seat = 0;
    views[0].rect = {0.0f, 0.0f, 640.0f, 237.5f};
    views[0].camera.eye[0] = -1.5f;
    views[0].camera.eye[1] = 2.0f;
    views[0].camera.eye[2] = -6.25f;
    views[0].camera.yaw = -1.25f;
    views[0].camera.pitch = 0.5f;
    views[1].seat = 1;
    views[1].rect = {0.0f, 242.5f, 640.0f, 237.5f};
    views[1].camera.roll = 0.125f;
    views[1].camera.fov = 60.0f;
    std::unique_ptr<DrawSnapshot> snapshot = std::make_unique<DrawSnapshot>();
    snapshot->fighters[1].present = 1;
    snapshot->fighters[1].position[0] = 20.0f;
    snapshot->fighters[1].position[1] = -0.5f;
    snapshot->fighters[1].yaw = 3.0f;
    snapshot->fighters[4].position[0] = 9.0f; // not present: no line
    // The path comes last and is printed as given, so its space needs no quotes.
    EXPECT_EQ(views_trace_text(views, 2, *snapshot, "/tmp/a b/shot_8.png"),
              "views: view 0 seat 0 rect 0.0000 0.0000 640.0000 237.5000 eye -1.50000 2.00000 -6.25000 yaw "
              "-1.250000 pitch 0.500000 roll 0.000000 fov 52.00000 of /tmp/a b/shot_8.png\n"
              "views: view 1 seat 1 rect 0.0000 242.5000 640.0000 237.5000 eye 0.00000 0.00000 0.00000 yaw "
              "0.000000 pitch 0.000000 roll 0.125000 fov 60.00000 of /tmp/a b/shot_8.png\n"
              "views: fighter 1 at 20.00000 -0.50000 0.00000 yaw 3.000000 of /tmp/a b/shot_8.png\n");
    // Without views only the fighters; without a present fighter nothing more.
    EXPECT_EQ(views_trace_text(views, 0, *snapshot, "x.png"),
              "views: fighter 1 at 20.00000 -0.50000 0.00000 yaw 3.000000 of x.png\n");
    // Clearing the flag alone removes the line, although the position is still set.
    snapshot->fighters[1].present = 0;
    EXPECT_EQ(views_trace_text(views, 0, *snapshot, "x.png"), "");
}

} // namespace
