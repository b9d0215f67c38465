/*
 * Checks the conversion of float fighter tables, motion sets and model nodes into the fixed-point
 * records used by the world. Small hand-built tables feed the converters for skeleton nodes,
 * clips, weapon blocks, muzzles and mounts one at a time, and the pose builder joins them by
 * following a build's parts to their classes and from there to graphs and blocks. Lengths become
 * 16.16 fixed point, and angles in radians become 32-bit fractions of a full turn. The tables
 * place decoy rows first, so a lookup by position instead of by asset number would show.
 */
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
    // Leg part 0 has class 1, and leg_graphs[1] names node 0, so the leg's root is reached through
    // the class and not through the part number.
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
    // The three nodes already present must stay in front: new nodes are appended, and their child
    // indices move by the same offset.
    std::vector<SkeletonNode> nodes(3);
    skeleton_nodes_from_table(small_table(), nodes);
    ASSERT_EQ(nodes.size(), 5u);
    const SkeletonNode& r = nodes[3];
    EXPECT_EQ(r.type, 2);
    EXPECT_EQ(r.flags, 0x4u);
    EXPECT_EQ(r.track, 3);
    EXPECT_EQ(r.translate[0], 3 * kOne / 2);
    // One radian is 2^32 / (2 * pi), about 683565276, so -1.0 gives the negated value, held as an
    // unsigned angle that wraps.
    EXPECT_EQ(r.rotate[1], static_cast<std::uint32_t>(-683565276));
    EXPECT_EQ(r.slot, 4);
    // Child 1 becomes 3 + 1 = 4. The entry -1 stays, and 99, which names no node, becomes -1 too,
    // so the positions of the children are kept.
    EXPECT_EQ(r.children, (std::vector<std::int32_t>{4, -1, -1}));
    EXPECT_EQ(nodes[4].slot, SkeletonNode::kNotStored);
}

TEST(FighterModels, TheBendSideFollowsTheSignOfTheZRotation)
{
    struct Case {
        float z;
        std::uint8_t bend;
    };
    // The comparison has to use the float itself. Negative zero counts as zero and gives 1, while
    // -1e-30 gives 0 although it would become angle 0 in fixed point.
    const Case cases[] = {{0.0f, 1}, {-0.0f, 1}, {0.25f, 1}, {-0.5f, 0}, {-1e-30f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        FighterTable t = small_table();
        t.graph_nodes[0].rotate[2] = c.z;
        std::vector<SkeletonNode> nodes;
        skeleton_nodes_from_table(t, nodes);
        EXPECT_EQ(nodes[0].bend, c.bend);
    }
}

TEST(FighterModels, PoseOfABuild)
{
    const FighterModel m = build_pose_from_table(small_table(), 0);
    EXPECT_EQ(m.id, 0);
    EXPECT_EQ(m.body_class, 2);
    EXPECT_EQ(m.leg_class, 1);
    EXPECT_EQ(m.part_roots[0], 0);
    EXPECT_EQ(m.part_roots[1], 1);
    EXPECT_EQ(m.part_roots[2], -1);
    EXPECT_EQ(m.mount_present[0], 1);
    EXPECT_EQ(m.mount_present[1], 0);
    EXPECT_EQ(m.mount_present[2], 1) << "present by its part, though the part has no class";
    EXPECT_EQ(m.slot_classes[0], 0);
    EXPECT_EQ(m.slot_classes[1], -1);
    EXPECT_EQ(m.slot_classes[2], -1) << "a back part without a class";

    // The model keeps the id that was asked for, 5, while its parts come from build 0.
    const FighterModel none = build_pose_from_table(small_table(), 5);
    EXPECT_EQ(none.id, 5);
    EXPECT_EQ(none.part_roots[0], 0) << "an unknown id takes the first build";
}

// A body of class 2 puts back class 30 in an empty back slot; other bodies leave -1.
TEST(FighterModels, EmptyBackSlotsOfAClassTwoBody)
{
    struct Case {
        std::int32_t body_class;
        std::int32_t back_a_part;
        std::int32_t back_a, back_b;
    };
    // The last case has a part in back A: its missing class stays -1, and only the empty back B
    // gets 30. So it is the absence of a part that counts, not the absence of a class.
    const Case cases[] = {{2, -1, 30, 30}, {1, -1, -1, -1}, {2, 0, -1, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body_class);
        FighterTable t = small_table();
        t.body_classes = {c.body_class};
        t.builds[0].weapons[2] = c.back_a_part;
        const FighterModel m = build_pose_from_table(t, 0);
        EXPECT_EQ(m.slot_classes[2], c.back_a);
        EXPECT_EQ(m.slot_classes[3], c.back_b);
        // The class put back into the slot does not make the mount present.
        EXPECT_EQ(m.mount_present[3], 0);
    }
}

MotionChannel keyed_channel(std::uint16_t time)
{
    MotionChannel c;
    c.kind = kMotionChannelLinear;
    c.present = 1;
    c.times = {time};
    c.values = {0.0f, 1.0f};
    return c;
}

// The further key arrays of a track: its step channels, or its translations first when
// it has them and every rotation channel is keyed.
TEST(FighterModels, FurtherKeyArraysByTheTracksFlags)
{
    struct Case {
        const char* name;
        std::uint32_t flags;
        bool empty_rotation_y;
        bool empty_step_y;
        std::vector<std::uint16_t> keys[3];
    };
    // The 0x3800 bits switch the further keys on, 0x700 marks keyed rotations and 0xe0 keyed
    // translations. Thus 0x2700 has rotations but no translations and gives the step channels,
    // while 0x8e0 gives the translations. With 0x900 the search starts at the empty rotation
    // channel y and ends at once, leaving all three arrays empty.
    const Case cases[] = {
        {"no 0x3800 bit", 0x7e0, false, false, {{}, {}, {}}},
        {"0x800: the step channels", 0x800, false, false, {{7}, {8}, {9}}},
        {"stops at a step channel without keys", 0x1000, false, true, {{7}, {}, {}}},
        {"rotations keyed: the step channels after them", 0x2700, false, false, {{7}, {8}, {9}}},
        {"rotations and translations keyed: the translations", 0x8e0 | 0x700, false, false, {{4}, {5}, {6}}},
        {"an empty rotation channel starts there and stops", 0x900, true, false, {{}, {}, {}}},
        {"translations without rotations come first", 0x8e0, false, false, {{4}, {5}, {6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MotionSet set;
        set.clips.resize(1);
        MotionTrack tr;
        tr.flags = c.flags;
        // Each channel gets its own key time: 1 to 3 for rotations, 4 to 6 for translations and 7
        // to 9 for steps. A time in the result therefore tells which channel it was copied from.
        for (int i = 0; i < 3; ++i) {
            tr.rotate[i] = keyed_channel(static_cast<std::uint16_t>(1 + i));
            tr.translate[i] = keyed_channel(static_cast<std::uint16_t>(4 + i));
            tr.steps[i] = keyed_channel(static_cast<std::uint16_t>(7 + i));
        }
        if (c.empty_rotation_y)
            tr.rotate[1] = MotionChannel{};
        if (c.empty_step_y)
            tr.steps[1] = MotionChannel{};
        set.clips[0].push_back(tr);
        const FixedTrack f = fixed_clip_map_from_motion_set(set).clips[0][0];
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(f.extra_keys[k], c.keys[k]) << k;
    }
}

} // namespace

namespace {

MotionChannel linear_channel(std::vector<std::uint16_t> times, std::vector<float> values)
{
    return MotionChannel{kMotionChannelLinear, 1, std::move(times), std::move(values)};
}

// Arm A takes weapon part 1, of class 1, whose block asset is 70; back A takes part 0,
// whose class has no block.
FighterTable mount_table()
{
    // Block 71 stands before block 70 in the table and belongs to class 0, so neither the first
    // row nor the part's neighbour can pass for the right one.
    FighterTable t = small_table();
    t.arm_classes = {0, 1};
    t.back_classes = {0};
    t.arm_a_blocks = {71, 70};
    t.back_a_blocks = {-1};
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
    // The shell eject points and their directions, the block's first two lists.
    b.streams[0] = {FighterPoint{{0.5f, -0.25f, 1.0f}, 2}};
    b.streams[1] = {FighterPoint{{0.0f, 1.0f, 0.0f}, 2}};
    other.streams[0] = {FighterPoint{{7.0f, 7.0f, 7.0f}, 0}};
    t.weapon_blocks = {other, b};
    WeaponMuzzle m;
    m.asset = 70;
    m.points = {FighterPoint{{1.5f, -2.0f, 0.25f}, 3}, FighterPoint{{0.0f, 0.0f, 2.0f}, 1}};
    t.weapon_muzzles = {WeaponMuzzle{71, {FighterPoint{{9.0f, 9.0f, 9.0f}, 0}}}, m};
    return t;
}

TEST(FighterModels, WeaponBlockBecomesPartMotion)
{
    WeaponMotionDesc d;
    weapon_motion_add_block(d, mount_table().weapon_blocks[1]);
    EXPECT_EQ(d.has_tracks, 1);
    EXPECT_EQ(d.has_states, 1);
    EXPECT_EQ(d.open_end, 10 * kOne);
    EXPECT_EQ(d.fire_end, 14 * kOne);
    // A clip of 20 frames counts from 0, so its last frame is 19.
    EXPECT_EQ(d.end, 19 * kOne) << "the clip's last frame";
    ASSERT_EQ(d.tracks.size(), 1u);
    const WeaponMotionDesc::NodeTrack& t = d.tracks[0];
    EXPECT_EQ(t.node, 1);
    EXPECT_EQ(t.flags, 0x440);
    EXPECT_EQ(t.curves[0].values, (std::vector<std::int32_t>{0, kOne / 2})) << "rotation x";
    // The three rotation axes take curves 0 to 2 and the three translation axes 3 to 5, so
    // second[1] arrives in curve 3 + 1 = 4.
    EXPECT_EQ(t.curves[4].values, (std::vector<std::int32_t>{0, kOne})) << "translation y";
    EXPECT_EQ(t.curves[1].present, 0);

    WeaponMotionDesc still;
    // An empty block leaves the description without tracks and states.
    weapon_motion_add_block(still, WeaponBlock{});
    EXPECT_EQ(still.has_tracks, 0);
    EXPECT_EQ(still.has_states, 0);
    EXPECT_TRUE(still.tracks.empty());
}

// The frame values as the shifted bits: a clip of 0 ends at frame -1, the low 15 bits
// of the clip only, and values whose shift leaves the range wrap (no signed overflow).
TEST(FighterModels, WeaponBlockFrameValuesWrap)
{
    struct Case {
        std::uint8_t clip_present;
        std::int32_t clip;
        std::uint8_t frames_present;
        std::int32_t open, close;
        std::int32_t end, open_end, fire_end;
    };
    // In the first row 0x8000 shifted by 16 gives 0x80000000, the lowest 32-bit value. In the
    // second, 0x18005 keeps only 5 and ends at frame 4, and its open and close values are ignored
    // because no frames are present. In the third, the clip value 20 is ignored because no clip is
    // present.
    const Case cases[] = {
        {1, 0, 1, -1, 0x8000, -kOne, -kOne, static_cast<std::int32_t>(0x80000000u)},
        {1, 0x18005, 0, 7, 9, 4 * kOne, 0, 0},
        {0, 20, 1, 0x7fff, -0x8000, 0, 0x7fff0000, static_cast<std::int32_t>(0x80000000u)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        WeaponBlock b;
        b.clip_present = c.clip_present;
        b.clip = c.clip;
        b.frames_present = c.frames_present;
        b.open = c.open;
        b.close = c.close;
        WeaponMotionDesc d;
        weapon_motion_add_block(d, b);
        EXPECT_EQ(d.end, c.end);
        EXPECT_EQ(d.open_end, c.open_end);
        EXPECT_EQ(d.fire_end, c.fire_end);
    }
}

TEST(FighterModels, MuzzleRowsInFixedPoint)
{
    const std::vector<MuzzleEntry> m = muzzle_entries_from_table(mount_table().weapon_muzzles[1]);
    ASSERT_EQ(m.size(), 2u);
    // In 16.16 fixed point 1.5 is 98304, -2.0 is -131072 and 0.25 is 16384; the node number is
    // carried over unscaled.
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
    // Three nodes in the second object, against two in the first, make the size check below fail
    // if another object were read or both were joined.
    set.objects[1].nodes = {tip, tip, tip};
    const std::vector<MountBlock> b = mount_blocks_from_model_set(set);
    ASSERT_EQ(b.size(), 2u) << "the first object only";
    EXPECT_EQ(b[0].parent, -1);
    EXPECT_EQ(b[0].position[1], kOne / 2);
    EXPECT_EQ(b[0].angles[0], 683565276u);
    EXPECT_EQ(b[0].angles[2], static_cast<std::uint32_t>(-170891319));
    // Of the flags 0x301 only the low 1 reaches the block; the 0x300 bits are dropped.
    EXPECT_EQ(b[0].flags, 1);
    EXPECT_EQ(b[1].parent, 0);
    EXPECT_EQ(b[1].position[2], -5 * kOne / 4);
    EXPECT_TRUE(mount_blocks_from_model_set(CookedModelSet{}).empty());
}

TEST(FighterModels, MountsTakeTheirWeaponPartsBlock)
{
    const FighterModel m = build_pose_from_table(mount_table(), 0);
    EXPECT_EQ(m.block_motion[0].open_end, 10 * kOne) << "block 70, not the first block";
    ASSERT_EQ(m.muzzles[0].size(), 2u);
    EXPECT_EQ(m.muzzles[0][1].node, 1);
    ASSERT_EQ(m.block_entries[0][0].size(), 1u) << "block 70's lists only";
    EXPECT_EQ(m.block_entries[0][0][0].x, kOne / 2);
    EXPECT_EQ(m.block_entries[0][0][0].y, -kOne / 4);
    EXPECT_EQ(m.block_entries[0][0][0].z, kOne);
    EXPECT_EQ(m.block_entries[0][0][0].node, 2);
    ASSERT_EQ(m.block_entries[0][1].size(), 1u);
    EXPECT_EQ(m.block_entries[0][1][0].y, kOne);
    EXPECT_TRUE(m.block_entries[0][2].empty());
    // Back A does have a part, but its class maps to block -1, so it stays as empty as the mounts
    // without a part.
    for (int k = 1; k < FighterModel::kMounts; ++k) {
        EXPECT_TRUE(m.block_entries[k][0].empty()) << k;
        EXPECT_TRUE(m.muzzles[k].empty()) << k;
        EXPECT_EQ(m.block_motion[k].has_states, 0) << k;
    }
}

} // namespace
