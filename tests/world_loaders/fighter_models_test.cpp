#include "world_loaders/fighter_models.h"

#include <gtest/gtest.h>

#include "world/fixed/fixed_point.h"

namespace {

using fixed::kOne;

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
    root.children = {1, -1, 99}; // node indices; 99 names no node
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

namespace {

MotionChannel linear_channel(std::vector<std::uint16_t> times, std::vector<float> values)
{
    return MotionChannel{kMotionChannelLinear, 1, std::move(times), std::move(values)};
}

// Arm A takes weapon part 1, whose block asset is 70; back A takes part 0, whose block
// id 0 names no block.
FighterTable mount_table()
{
    FighterTable t = small_table();
    t.arm_classes = {0, 0};
    t.arm_a_blocks = {71, 70};
    t.back_a_blocks = {0};
    t.builds[0].weapons[0] = 1;
    WeaponBlock other;
    other.asset = 71;
    other.frames_present = 1;
    other.open = 99;
    WeaponBlock b;
    b.asset = 70;
    b.frames_present = 1;
    b.open = 10;
    b.close = 14;
    b.clip_present = 1;
    b.clip = 20;
    WeaponClipTrack c;
    c.node = 1;
    c.channel = 0x440;
    c.first[0] = linear_channel({10}, {0.0f, 0.5f});
    c.second[1] = linear_channel({10}, {0.0f, 1.0f});
    b.clip_tracks = {c};
    t.weapon_blocks = {other, b};
    WeaponMuzzle m;
    m.asset = 70;
    m.points = {FighterPoint{{1.5f, -2.0f, 0.25f}, 3}, FighterPoint{{0.0f, 0.0f, 2.0f}, 1}};
    t.weapon_muzzles = {WeaponMuzzle{71, {FighterPoint{{9.0f, 9.0f, 9.0f}, 0}}}, m};
    return t;
}

TEST(FighterModels, WeaponBlockBecomesPartMotion)
{
    const WeaponMotionDesc d = weapon_motion_from_block(mount_table().weapon_blocks[1]);
    EXPECT_EQ(d.has_tracks, 1);
    EXPECT_EQ(d.has_states, 1);
    EXPECT_EQ(d.open_end, 10 * kOne);
    EXPECT_EQ(d.fire_end, 14 * kOne);
    EXPECT_EQ(d.end, 20 * kOne);
    ASSERT_EQ(d.tracks.size(), 1u);
    const WeaponMotionDesc::NodeTrack& t = d.tracks[0];
    EXPECT_EQ(t.node, 1);
    EXPECT_EQ(t.flags, 0x440);
    EXPECT_EQ(t.curves[0].values, (std::vector<std::int32_t>{0, kOne / 2})) << "rotation x";
    EXPECT_EQ(t.curves[4].values, (std::vector<std::int32_t>{0, kOne})) << "translation y";
    EXPECT_EQ(t.curves[1].present, 0);

    const WeaponMotionDesc still = weapon_motion_from_block(WeaponBlock{});
    EXPECT_EQ(still.has_tracks, 0);
    EXPECT_EQ(still.has_states, 0);
    EXPECT_TRUE(still.tracks.empty());
}

TEST(FighterModels, MuzzleRowsInFixedPoint)
{
    const std::vector<MuzzleEntry> m = muzzle_entries_from_table(mount_table().weapon_muzzles[1]);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].x, 98304);
    EXPECT_EQ(m[0].y, -131072);
    EXPECT_EQ(m[0].z, 16384);
    EXPECT_EQ(m[0].node, 3);
    EXPECT_EQ(m[1].z, 2 * kOne);
}

TEST(FighterModels, ModelNodesBecomeMountBlocks)
{
    CookedModelSet set;
    set.objects.resize(2);
    ModelNode root{};
    root.parent = -1;
    root.translation[1] = 0.5f;
    root.euler[0] = 1.0f;
    root.euler[2] = -0.25f;
    root.flags = 0x301;
    ModelNode tip{};
    tip.parent = 0;
    tip.translation[2] = -1.25f;
    set.objects[0].nodes = {root, tip};
    set.objects[1].nodes = {tip, tip, tip};
    const std::vector<MountBlock> b = mount_blocks_from_model_set(set);
    ASSERT_EQ(b.size(), 2u) << "the first object only";
    EXPECT_EQ(b[0].parent, -1);
    EXPECT_EQ(b[0].position[1], kOne / 2);
    EXPECT_EQ(b[0].angles[0], 683565276u);
    EXPECT_EQ(b[0].angles[2], static_cast<std::uint32_t>(-170891319));
    EXPECT_EQ(b[0].flags, 1);
    EXPECT_EQ(b[1].parent, 0);
    EXPECT_EQ(b[1].position[2], -5 * kOne / 4);
    EXPECT_TRUE(mount_blocks_from_model_set(CookedModelSet{}).empty());
}

TEST(FighterModels, MountsTakeTheirWeaponPartsBlock)
{
    const FighterModel m = fighter_model_from_table(mount_table(), 0, FighterMotionSets{}, 0);
    EXPECT_EQ(m.block_motion[0].open_end, 10 * kOne) << "block 70, not the first block";
    ASSERT_EQ(m.muzzles[0].size(), 2u);
    EXPECT_EQ(m.muzzles[0][1].node, 1);
    for (int k = 1; k < FighterModel::kMounts; ++k) {
        EXPECT_TRUE(m.muzzles[k].empty()) << k;
        EXPECT_EQ(m.block_motion[k].has_states, 0) << k;
    }
}

} // namespace
