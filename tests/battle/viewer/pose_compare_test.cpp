/*
 * Tests the report that measures how far the fixed-point poses of the fight lie from the float
 * poses of the viewer. Whole runs are captured from standard output and checked line by line,
 * first without a rig and then with a tiny one described in both forms. The node and mount
 * comparisons are also called directly on matrices with known differences, to pin down how the
 * largest error and its label are kept.
 */
#include "battle/viewer/pose_compare.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "model/scene_fighter.h"
#include "packs/fighter_table.h"
#include "world/data/battle_data.h"

namespace {

std::vector<std::string> compare_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // The newline that ends the text adds no empty last entry, so the line counts below are exact.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(PoseCompare, WithoutGameDataTheSolversAndNoRig)
{
    const SceneFighter fighter;
    const BattleData data;
    testing::internal::CaptureStdout();
    pose_compare_run(fighter, data, 12);
    const std::vector<std::string> lines = compare_lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(lines.size(), 2u);
    double e[4] = {};
    // A return of 4 means every number was read, which also requires the wording before each of
    // them to match.
    ASSERT_EQ(
        std::sscanf(lines[0].c_str(),
                    "pose-compare IK against doubles (Holy legs): reach under 2.1 fixed %lf float %lf units; "
                    "2.1 to straight fixed %lf float %lf",
                    &e[0], &e[1], &e[2], &e[3]),
        4)
        << lines[0];
    // Both solvers land within a few 16.16 steps of the exact legs, straight ones included.
    for (const double v : e) {
        EXPECT_GE(v, 0.0);
        // In 16.16 one step is 1/65536, about 0.000015, so this limit is roughly 65 steps.
        EXPECT_LT(v, 1e-3) << lines[0];
    }
    EXPECT_EQ(lines[1], "pose-compare: no rig for build 12");
}

TEST(PoseCompare, NodeAndMountResultsKeepTheLargest)
{
    // Three rotation rows and then the translation, with 65536 standing for 1: an unturned frame
    // at (1, 0, 0). In the float matrix the translation starts at entry 12.
    FixedFrame fixed{{65536, 0, 0}, {0, 65536, 0}, {0, 0, 65536}, {65536, 0, 0}};
    Mat4 m;
    mat4_identity(m);
    m[12] = 1.0f;
    m[13] = 0.5f; // 0.5 off
    m[1] = 0.25f; // a rotation entry 0.25 off
    PoseCompareResult result;
    pose_compare_node(fixed, m, result, "walk", 1, 7, 2.5f);
    EXPECT_EQ(result.translation, 0.5f);
    EXPECT_EQ(result.rotation, 0.25f);
    EXPECT_EQ(result.label, "walk frame 2.50 node 1.7");
    m[13] = 0.25f; // smaller: the label stays
    // The rotation error doubles here while the translation error shrinks. The larger rotation is
    // kept, but the label follows the translation only.
    m[1] = 0.5f;
    pose_compare_mount(fixed, m, result, "run", 3, 1.0f);
    EXPECT_EQ(result.translation, 0.5f);
    EXPECT_EQ(result.rotation, 0.5f);
    EXPECT_EQ(result.label, "walk frame 2.50 node 1.7");
    // Now 1.0 off, above the 0.5 kept so far, so the mount takes over the label.
    m[13] = 1.0f;
    pose_compare_mount(fixed, m, result, "run", 3, 1.0f);
    EXPECT_EQ(result.translation, 1.0f);
    EXPECT_EQ(result.label, "run frame 1.00 mount 0.3");
}

// A two-node rig held the same way by the fight's pose data and the fighter table: both
// walks store the same slots and agree.
TEST(PoseCompare, SyntheticRigAgreesNodeByNode)
{
    constexpr std::int32_t kBuild = 3;
    BattleData data;
    SkeletonNode root;
    root.track = 0;
    root.slot = 0;
    root.children = {1};
    SkeletonNode arm;
    arm.translate[0] = 65536;
    // Slot here and matrix on the float side are the numbers that pair the two rigs' nodes; the
    // arm is 1 in both.
    arm.slot = 1;
    data.skeleton_nodes = {root, arm};
    FighterModel rig;
    rig.id = kBuild;
    rig.part_roots[0] = 0;
    FixedTrack fixed_track;
    fixed_track.flags = 0xe0;
    fixed_track.translate[1].present = 1;
    // Two units up in fixed point, matching the 2.0f given to the float track below. The two sides
    // must be edited together or the error limit at the end fails.
    fixed_track.translate[1].values = {2 * 65536};
    for (MotionCurve& c : fixed_track.translate)
        c.present = 1;
    fixed_track.translate[0].values = {0};
    fixed_track.translate[2].values = {0};
    // Slot 28 is the idle motion and -1 marks a motion without a clip, so the other motions add no
    // lines to the report.
    rig.clip_maps[0].slot_clips.assign(29, -1);
    rig.clip_maps[0].slot_clips[28] = 0;
    rig.clip_maps[0].clips = {{fixed_track}};
    data.fighter_models = {rig};

    FighterTable table;
    GraphNode float_root;
    float_root.track = 0;
    float_root.matrix = 0;
    float_root.children = {1};
    GraphNode float_arm;
    float_arm.translate[0] = 1.0f;
    float_arm.matrix = 1;
    table.graph_nodes = {float_root, float_arm};
    SceneFighter fighter;
    // The fighter keeps a pointer, so the table has to stay alive until the run is over.
    fighter.table = &table;
    fighter.leg_graph = 0;
    MotionTrack float_track;
    float_track.flags = 0xe0;
    for (MotionChannel& c : float_track.translate) {
        c.present = 1;
        c.values = {0.0f};
    }
    float_track.translate[1].values = {2.0f};
    MotionSet& legs = fighter.motions[kMotionLeg];
    legs.slot_clips.assign(29, -1);
    legs.slot_clips[28] = 0;
    legs.clips = {{float_track}};

    testing::internal::CaptureStdout();
    pose_compare_run(fighter, data, kBuild);
    const std::vector<std::string> lines = compare_lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(lines.size(), 5u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[1], "pose-compare data: 0 chain-clips, 0 tips turning, 0 tips without translation; 0 arm "
                        "tracks with flags unlike the aim clip's");
    // Only idle's clip exists; without keys it is sampled once: three places, two aims.
    EXPECT_EQ(lines[2].rfind("pose-compare build 3 idle: 6 poses, largest node error ", 0), 0u) << lines[2];
    // Starts above the limit, so a value that was never read could not pass.
    float error = 1.0f;
    ASSERT_EQ(
        std::sscanf(lines[2].c_str(), "pose-compare build 3 idle: 6 poses, largest node error %f", &error),
        1);
    EXPECT_LT(error, 1e-3f) << lines[2];
    EXPECT_EQ(lines[3].rfind("pose-compare build 3 idle: off the IK chains ", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4].rfind("pose-compare build 3: largest ", 0), 0u) << lines[4];
}

} // namespace
