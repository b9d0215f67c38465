/*
 * Builds small node graphs and motion clips by hand and checks the matrices and flags that
 * pose_matrices_compute writes into a PoseBuffer. The fixture wires one request to its own table
 * and clips; a test fills those, calls the function and reads results by group and slot. The cases
 * cover plain trees, angle offsets, a two-bone chain and graphs that are incomplete or cyclic. A
 * last test checks how fighter_draw_record_init fills such a request from a fighter.
 */
#include "battle/scene/pose_matrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/mat4_transform.h"
#include "model/scene_fighter.h"
#include "packs/fighter_table.h"

namespace {

constexpr std::uint32_t kPoseMoves = 0xE0;
constexpr std::uint32_t kPoseTurns = 0x700;

// One constant value, so the expected positions do not depend on the request's time.
MotionChannel pose_constant(float v)
{
    MotionChannel c;
    c.present = 1;
    c.kind = kMotionChannelConstant;
    c.values = {v};
    return c;
}

// Fills all six channels whichever flags are given; a track that both moves and turns passes the
// two masks ORed together, as the chain's target does.
MotionTrack pose_track(std::uint32_t flags, Vec3f translate, Vec3f rotate = {})
{
    MotionTrack t;
    t.flags = flags;
    t.translate[0] = pose_constant(translate.x);
    t.translate[1] = pose_constant(translate.y);
    t.translate[2] = pose_constant(translate.z);
    t.rotate[0] = pose_constant(rotate.x);
    t.rotate[1] = pose_constant(rotate.y);
    t.rotate[2] = pose_constant(rotate.z);
    return t;
}

// Children are indices into graph_nodes, and -1 stands for an empty place. slot is the index the
// matrix gets within its group, so nodes of different groups may share a number. A track of -1
// means no motion.
GraphNode pose_node(std::int32_t type, std::uint32_t flags, std::int32_t track, Vec3f translate,
                    std::int32_t slot, std::vector<std::int32_t> children)
{
    GraphNode n;
    n.type = type;
    n.flags = flags;
    n.track = track;
    n.translate[0] = translate.x;
    n.translate[1] = translate.y;
    n.translate[2] = translate.z;
    n.matrix = slot;
    n.children = std::move(children);
    return n;
}

void expect_origin(const Mat4& m, Vec3f p, const char* what)
{
    const Vec3f t = mat4_translation_of(m);
    EXPECT_NEAR(t.x, p.x, 1e-5f) << what;
    EXPECT_NEAR(t.y, p.y, 1e-5f) << what;
    EXPECT_NEAR(t.z, p.z, 1e-5f) << what;
}

// The request holds the addresses of the members, so tests refill table and clip in place and the
// pointers stay good. Leg root 0 means each graph starts at its first node, and the base shifts
// everything by 5 in x unless a test resets it.
struct PoseFixture : ::testing::Test {
    FighterTable table;
    std::vector<MotionTrack> clip;
    std::vector<MotionTrack> arm_clip;
    PoseRequest request;
    std::unique_ptr<PoseBuffer> pose = std::make_unique<PoseBuffer>();

    PoseFixture()
    {
        request.table = &table;
        request.leg_root = 0;
        request.leg_clip = &clip;
        request.arm_a_clip = &arm_clip;
        request.arm_b_clip = &arm_clip;
        mat4_translation(request.base, 5.0f, 0.0f, 0.0f);
    }
};

TEST_F(PoseFixture, NoTableOrNoLegRootGivesTheClearedBuffer)
{
    table.graph_nodes = {pose_node(0, 0, -1, {1, 0, 0}, 0, {})};
    // Makes the buffer differ from a cleared one, so the comparison proves that the early exit
    // still clears it.
    pose->ik_tip_count = 3;
    request.leg_root = -1;
    pose_matrices_compute(request, *pose);
    EXPECT_TRUE(*pose == PoseBuffer{});
    request.leg_root = 0;
    request.table = nullptr;
    pose_matrices_compute(request, *pose);
    EXPECT_TRUE(*pose == PoseBuffer{});
}

// A plain tree: tracked root, a mount node, a hidden subtree and the arm trees pulled
// apart into groups 1 and 2.
TEST_F(PoseFixture, TreeNodeByNode)
{
    table.graph_nodes = {
        pose_node(0, 0, 0, {}, 0, {1, 3}),
        pose_node(0, 0x20, -1, {0, 1, 0}, 1, {2}),
        pose_node(0, 1u << 17, -1, {0, 9, 0}, 2, {}),
        pose_node(7, 0, -1, {1, 0, 0}, 3, {-1, 4, 5}),
        pose_node(0, 0, -1, {0, 0, 2}, 0, {}),
        pose_node(0, 0, -1, {0, 0, -2}, 0, {}),
    };
    request.arm_a_root = 4;
    request.arm_b_root = 5;
    clip = {pose_track(kPoseMoves, {5, 0, 0})};
    pose_matrices_compute(request, *pose);
    expect_origin(pose->nodes[0][0], {10, 0, 0}, "root: base then its track");
    expect_origin(pose->nodes[0][1], {10, 1, 0}, "child");
    EXPECT_EQ(pose->mount_flags[1], 1);
    expect_origin(pose->mounts[1], {10, 1, 0}, "flag 0x20 is mount 1");
    EXPECT_EQ(pose->node_flags[0][2], 0) << "hidden";
    expect_origin(pose->nodes[0][3], {11, 0, 0}, "arm attach point");
    EXPECT_EQ(pose->node_flags[1][0], 1);
    expect_origin(pose->nodes[1][0], {11, 0, 2}, "arm A in group 1");
    EXPECT_EQ(pose->node_flags[2][0], 1);
    expect_origin(pose->nodes[2][0], {11, 0, -2}, "arm B in group 2");
    int flagged = 0;
    for (const auto& group : pose->node_flags)
        for (const std::uint8_t f : group)
            flagged += f;
    // Nodes 0, 1 and 3 in group 0 plus one root in each arm group make 5; the hidden node adds
    // none.
    EXPECT_EQ(flagged, 5);
}

TEST_F(PoseFixture, RotationsAndOffsets)
{
    // Rotations apply z, then y, then x in the node's frame; the yaw offset turns flag-4
    // nodes, the pitch offset flag-0x200 nodes.
    table.graph_nodes = {
        pose_node(0, 4, 0, {}, 0, {1}),
        pose_node(0, 0x200, -1, {0, 0, 1}, 1, {2}),
        pose_node(0, 0, -1, {0, 0, 1}, 2, {}),
    };
    mat4_identity(request.base);
    clip = {pose_track(kPoseTurns, {}, {0, 0.5f, 0})};
    // The offset is subtracted: 0.5 - (0.5 - 1.5707964) is 1.5707964. Node 1 has no track, so its
    // pitch is 0 - (-1.5707964), also a quarter turn.
    request.yaw_offset = 0.5f - 1.5707964f; // the track's 0.5 becomes a quarter turn
    request.pitch_offset = -1.5707964f;     // node 1 pitches up a quarter turn
    pose_matrices_compute(request, *pose);
    expect_origin(pose->nodes[0][1], {1, 0, 0}, "z turned onto x");
    // Node 1 turned about its x (now the world's -z... its own x): its z axis points down y.
    expect_origin(pose->nodes[0][2], {1, -1, 0}, "pitched");
}

TEST_F(PoseFixture, TwoBoneChainReachesItsTarget)
{
    // Root motion (flags exactly 2) at state 4: x and z go to the root offset and the IK
    // target moves back by them.
    table.graph_nodes = {
        pose_node(0, 2, 0, {}, 0, {1}),          pose_node(2, 0, -1, {}, 1, {2}),
        pose_node(0, 0, -1, {}, 2, {3}),         pose_node(0, 0, -1, {1.5f, 0, 0}, 3, {4}),
        pose_node(0, 0, 1, {1.0f, 0, 0}, 4, {}),
    };
    table.graph_nodes[3].rotate[2] = 0.1f;
    mat4_identity(request.base);
    clip = {pose_track(kPoseMoves, {3, 0, 4}), pose_track(kPoseMoves | kPoseTurns, {5, -1.5f, 4})};
    request.state = 4;
    pose_matrices_compute(request, *pose);
    expect_origin(pose->nodes[0][0], {0, 0, 0}, "root lost x and z");
    // The target (5, -1.5, 4) less the root's x 3 and z 4 is (2, -1.5, 0). That lies 2.5 from the
    // hip, exactly the bones' 1.5 + 1.0, so the leg ends straight despite the knee's initial 0.1.
    expect_origin(pose->nodes[0][4], {2, -1.5f, 0}, "foot on the shifted target");
    const Vec3f hip = mat4_translation_of(pose->nodes[0][2]);
    const Vec3f knee = mat4_translation_of(pose->nodes[0][3]);
    // The bone must keep its length; reaching the foot's place by stretching would fail here.
    EXPECT_NEAR(std::hypot(knee.x - hip.x, knee.y - hip.y, knee.z - hip.z), 1.5f, 1e-5f);
    EXPECT_EQ(pose->ik_tip_count, 1);
    EXPECT_EQ(pose->node_flags[0][1], 0) << "the chain start writes no slot";

    request.state = 0;
    pose_matrices_compute(request, *pose);
    expect_origin(pose->nodes[0][0], {3, 0, 0}, "below state 4 only z goes");
    // The hip now stands at x 3, so the target is again (2, -1.5, 0) away and just within reach.
    expect_origin(pose->nodes[0][4], {5, -1.5f, 0}, "target moved by z only");
}

// The chain start has one link below it where the solver needs more, so not even that link's slot
// is flagged.
TEST_F(PoseFixture, MissingChainLinkDrawsNothingBelow)
{
    table.graph_nodes = {
        pose_node(2, 0, -1, {}, 0, {1}),
        pose_node(0, 0, -1, {}, 1, {}),
    };
    pose_matrices_compute(request, *pose);
    EXPECT_TRUE(*pose == PoseBuffer{});
}

// Each node is the other's child. Without a bound the walk would never return; both nodes must
// still be written.
TEST_F(PoseFixture, CyclicGraphEnds)
{
    table.graph_nodes = {
        pose_node(0, 0, -1, {0, 1, 0}, 0, {1}),
        pose_node(0, 0, -1, {0, 1, 0}, 1, {0}),
    };
    pose_matrices_compute(request, *pose);
    EXPECT_EQ(pose->node_flags[0][0], 1);
    EXPECT_EQ(pose->node_flags[0][1], 1);
}

TEST(FighterDrawRecordInit, RequestFromTheFighter)
{
    FighterTable table;
    SceneFighter fighter;
    fighter.table = &table;
    fighter.leg_graph = 4;
    fighter.arm_a_graph = 5;
    fighter.arm_b_graph = 6;
    fighter.classes[kPartBody] = 1;
    fighter.classes[kPartLeg] = 3;
    MotionSet& legs = fighter.motions[kMotionLeg];
    // Slot 0 has no clip and slot 1 has clip 1, so the argument 1 below must lead to clips[1].
    legs.slot_clips = {-1, 1};
    legs.clips.resize(2);
    MotionSet& body = fighter.motions[kMotionBody];
    body.slot_clips = {0, 0, 0};
    body.clips.resize(1);
    Mat4 base;
    mat4_translation(base, 1, 2, 3);
    PoseRequest request;
    // A stale value that the call has to reset to 0.
    request.yaw_offset = 9.0f;
    fighter_draw_record_init(request, fighter, 1, base, 7.5f);
    EXPECT_EQ(request.table, &table);
    EXPECT_EQ(request.leg_root, 4);
    EXPECT_EQ(request.arm_a_root, 5);
    EXPECT_EQ(request.arm_b_root, 6);
    EXPECT_EQ(request.body_class, 1);
    EXPECT_EQ(request.leg_class, 3);
    // Addresses are compared: the request points into the fighter's clips, so the fighter must
    // outlive it and the clip vectors must not be resized meanwhile.
    EXPECT_EQ(request.leg_clip, &legs.clips[1]);
    EXPECT_EQ(request.arm_a_clip, nullptr);
    EXPECT_EQ(request.body_clips[2], &body.clips[0]);
    // Only three slots exist, so index 3 gives null instead of reading past the end.
    EXPECT_EQ(request.body_clips[3], nullptr);
    EXPECT_EQ(request.state, 11);
    EXPECT_EQ(request.time, 7.5f);
    EXPECT_EQ(request.yaw_offset, 0.0f);
    EXPECT_EQ(request.base, base);
}

} // namespace
