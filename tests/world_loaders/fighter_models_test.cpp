#include "world_loaders/fighter_models.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kOne = 65536;

FighterTable small_table()
{
    FighterTable t;
    GraphNode root;
    root.id = 40;
    root.type = 2;
    root.flags = 0x4;
    root.track = 3;
    root.translate[0] = 1.5f;
    root.rotate[1] = -1.0f;
    root.matrix = 4;
    root.children = {41, -1, 99};
    GraphNode child;
    child.id = 41;
    child.matrix = -1;
    t.graph_nodes = {root, child};
    t.leg_graphs = {-1, 0};
    t.arm_a_graphs = {1};
    t.body_classes = {2};
    t.leg_classes = {1};
    t.arm_classes = {0};
    t.back_classes = {-1};
    FighterBuild b;
    b.body = 0;
    b.leg = 0;
    b.weapons[0] = 0;
    b.weapons[2] = 0;
    t.builds = {b};
    return t;
}

TEST(FighterModels, GraphNodesBecomeSkeletonNodes)
{
    std::vector<SkeletonNode> nodes(3);
    skeleton_nodes_from_table(small_table(), nodes);
    ASSERT_EQ(nodes.size(), 5u);
    const SkeletonNode& r = nodes[3];
    EXPECT_EQ(r.type, 2);
    EXPECT_EQ(r.flags, 0x4u);
    EXPECT_EQ(r.track, 3);
    EXPECT_EQ(r.translate[0], 3 * kOne / 2);
    EXPECT_EQ(r.rotate[1], static_cast<std::uint32_t>(-683565276));
    EXPECT_EQ(r.slot, 4);
    EXPECT_EQ(r.children, (std::vector<std::int32_t>{4, -1, -1}));
    EXPECT_EQ(nodes[4].slot, SkeletonNode::kNotStored);
}

TEST(FighterModels, ModelOfABuild)
{
    const FighterTable t = small_table();
    MotionSet legs;
    legs.slot_clips = {0};
    legs.clips.resize(1);
    legs.clips[0].resize(1);
    MotionTrack& tr = legs.clips[0][0];
    tr.flags = 0xe0;
    tr.translate[2].kind = kMotionChannelLinear;
    tr.translate[2].present = 1;
    tr.translate[2].times = {30};
    tr.translate[2].values = {0.0f, 3.0f};
    FighterMotionSets sets;
    sets.legs = &legs;
    const FighterModel m = fighter_model_from_table(t, 0, sets, 10);
    EXPECT_EQ(m.id, 0);
    EXPECT_EQ(m.body_class, 2);
    EXPECT_EQ(m.leg_class, 1);
    EXPECT_EQ(m.part_roots[0], 10);
    EXPECT_EQ(m.part_roots[1], 11);
    EXPECT_EQ(m.part_roots[2], -1);
    EXPECT_EQ(m.mount_present[0], 1);
    EXPECT_EQ(m.mount_present[1], 0);
    EXPECT_EQ(m.mount_present[2], 0) << "a back part without a class";
    ASSERT_NE(m.clip_maps[0].clip_for(0), nullptr);
    const FixedTrack& f = (*m.clip_maps[0].clip_for(0))[0];
    EXPECT_EQ(f.flags, 0xe0u);
    EXPECT_EQ(f.translate[2].values, (std::vector<std::int32_t>{0, 3 * kOne}));
    EXPECT_EQ(m.clip_maps[1].clip_for(0), nullptr);

    const FighterModel none = fighter_model_from_table(t, 5, sets, 0);
    EXPECT_EQ(none.id, 5);
    EXPECT_EQ(none.part_roots[0], -1);
}

} // namespace
