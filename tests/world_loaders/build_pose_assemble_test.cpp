/*
 * Checks how a fighter's model is put together from a fighter table, an asset manifest and a core
 * pack. The tests share a tiny fighter: a root node, one arm mount and an arm of two blocks. The
 * pack holds only the arm's model set, while the table and manifest stay in memory, where a test
 * can alter them after the pack is written. The last test takes the model through the pose step to
 * a muzzle's place in the world, which ties all the offsets together.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "packs/asset_manifest.h"
#include "packs/cooked_model_set.h"
#include "packs/pack_builder.h"
#include "packs/pack_entry_writer.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "support/core_pack.h"
#include "support/test_support.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_slot.h"
#include "world/fixed/fixed_point.h"
#include "world/pose/fighter_pose_step.h"
#include "world/weapons/muzzle_aim.h"
#include "world_loaders/fighter_models.h"
#include "world_loaders/fighter_models_build.h"

namespace {

using fixed::kOne;
constexpr std::int32_t kArmModel = 900;
constexpr std::int32_t kBackModel = 901; // named by the manifest, missing from the pack
constexpr std::int32_t kBlockId = 70;

// Offsets are given in whole units as floats and come out of the loader in fixed point, so 0.5 is
// read back as kOne / 2. A parent of -1 marks a root.
ModelNode model_node(std::int32_t parent, float x, float y, float z)
{
    ModelNode n{};
    n.parent = parent;
    n.translation[0] = x;
    n.translation[1] = y;
    n.translation[2] = z;
    return n;
}

// Arm A's part: a two-block chain, half a unit up, then one unit along z.
std::vector<std::uint8_t> arm_model_set()
{
    CookedModelSet set;
    set.asset = kArmModel;
    set.objects.resize(1);
    set.objects[0].nodes = {model_node(-1, 0.0f, 0.5f, 0.0f), model_node(0, 0.0f, 0.0f, 1.0f)};
    PackEntryWriter writer;
    encode_model_set_payload(writer, set);
    return writer.bytes;
}

// The matrix argument is the node's slot. Only x and y can be set, since the nodes here need no z
// offset.
GraphNode graph_node(std::int32_t id, std::uint32_t flags, std::int32_t matrix, float x, float y,
                     std::vector<std::int32_t> children)
{
    GraphNode g;
    g.id = id;
    g.flags = flags;
    g.matrix = matrix;
    g.translate[0] = x;
    g.translate[1] = y;
    g.children = std::move(children);
    return g;
}

// Build 0: a root node (slot 0) carrying arm A's mount node (slot 1, mount frame 2) one
// unit along x and two up; arm A is weapon part 0 with model 900 and block 70, whose
// second muzzle sits two units along the second block's z.
FighterTable pack_table(std::int32_t back_model)
{
    // back_model is the model id for back A: -1 gives the part no model, and another id makes the
    // assembly look for one.
    FighterTable t;
    t.graph_nodes = {graph_node(5, 0, 0, 0.0f, 0.0f, {1}),
                     graph_node(6, 0x40, 1, 1.0f, 2.0f, {})}; // child by index
    // Each class and model list has a single entry, so part 0 leads to class 0 and from there to
    // the graph that starts at node 0.
    t.leg_graphs = {0};
    t.body_classes = {0};
    t.leg_classes = {0};
    t.arm_classes = {0};
    t.back_classes = {0};
    t.arm_a_models = {kArmModel};
    t.back_a_models = {back_model};
    t.arm_a_blocks = {kBlockId};
    FighterBuild b;
    b.body = 0;
    b.leg = 0;
    // Weapon slot 0 is arm A and slot 2 is back A. The other slots keep their defaults.
    b.weapons[0] = 0;
    b.weapons[2] = 0;
    t.builds = {b};
    WeaponMuzzle m;
    // The muzzles are tied to the arm through the block id, which must equal the entry in
    // arm_a_blocks. The number behind each point is the block it moves with.
    m.asset = kBlockId;
    m.points = {FighterPoint{{0.0f, 0.0f, 0.0f}, 0}, FighterPoint{{0.0f, 0.0f, 2.0f}, 1}};
    t.weapon_muzzles = {m};
    return t;
}

// The folder is declared first because both paths are built from it. Members are destroyed in
// reverse order, so the library also goes before the folder does.
struct ModelPack {
    qt_test::TempDir dir;
    std::filesystem::path data = dir / "data";
    std::filesystem::path packs = dir / "packs";
    PackLibrary library;
    AssetManifest manifest;

    // Writes the pack and opens the library on it, and must succeed before any assembly. The back
    // model is listed in the manifest but gets no pack entry, which is how a test reaches the
    // missing model set error. If writing fails, the library is not opened.
    bool write(std::string& error)
    {
        std::filesystem::create_directories(data);
        PackBuilder builder;
        builder.add_entry(pack_kind_model_set, kArmModel, "models/900", arm_model_set());
        manifest[kArmModel].kind = "model-set";
        manifest[kArmModel].pack = "core";
        manifest[kBackModel].kind = "model-set";
        manifest[kBackModel].pack = "core";
        return qt_test::write_core_pack(builder, packs, data, error) &&
               library.open(data.string(), packs.string(), error);
    }
};

TEST(BuildPoseAssemble, ModelPointsFromTheSlotsModelSet)
{
    ModelPack p;
    std::string error;
    ASSERT_TRUE(p.write(error)) << error;
    const FighterTable t = pack_table(-1);
    FighterModel m;
    // Block list 3 gets no model in this build, so it ends up empty only if the assembly clears
    // what was there before.
    m.blocks[3].resize(4); // a stale record is replaced
    ASSERT_TRUE(build_pose_assemble(m, t, p.library, p.manifest, 0, error)) << error;
    ASSERT_EQ(m.blocks[0].size(), 2u);
    EXPECT_EQ(m.blocks[0][0].parent, -1);
    EXPECT_EQ(m.blocks[0][0].position[1], kOne / 2);
    EXPECT_EQ(m.blocks[0][1].parent, 0);
    EXPECT_EQ(m.blocks[0][1].position[2], kOne);
    EXPECT_TRUE(m.blocks[2].empty()) << "back A has no model";
    EXPECT_TRUE(m.blocks[3].empty());
}

TEST(BuildPoseAssemble, FailureTexts)
{
    struct Case {
        const char* name;
        std::function<void(FighterTable&, AssetManifest&)> damage;
        std::string error;
    };
    // The cases separate an asset that the manifest can't place, "is in no pack", from one that it
    // places in a pack which doesn't hold it.
    const Case cases[] = {
        {"a model set missing from its pack",
         [](FighterTable& t, AssetManifest&) { t.back_a_models = {kBackModel}; },
         "pack core has no model set 901"},
        {"a model set the manifest lacks", [](FighterTable& t, AssetManifest&) { t.back_a_models = {902}; },
         "asset 902 is in no pack"},
        {"a model set with no pack name", [](FighterTable&, AssetManifest& m) { m[kArmModel].pack.clear(); },
         "asset 900 is in no pack"},
        // Pack names from data reach the library, which takes plain names only.
        {"a pack name that climbs out of the folder",
         [](FighterTable&, AssetManifest& m) { m[kArmModel].pack = "../core"; }, ""},
        // Leg class 3 and arm motion class 10: the arm motions of entry 10 + 2 x 3.
        {"arm motions by motion class and leg class",
         [](FighterTable& t, AssetManifest&) {
             // Entry 10 + 2 x 3 = 16 is the only one with 716. The other 19 hold 700, so a wrong
             // index would show up as asset 700 in the message.
             t.leg_classes = {3};
             t.arm_motion_class = {10};
             t.arm_a_motions.assign(20, 700);
             t.arm_a_motions[16] = 716;
         },
         "asset 716 is in no pack"},
        {"leg motions the manifest lacks", [](FighterTable& t, AssetManifest&) { t.leg_motions = {777}; },
         "asset 777 is in no pack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelPack p;
        std::string error;
        ASSERT_TRUE(p.write(error)) << error;
        FighterTable t = pack_table(-1);
        // The pack is already written, so this changes only the table and the manifest in memory.
        c.damage(t, p.manifest);
        FighterModel m;
        EXPECT_FALSE(build_pose_assemble(m, t, p.library, p.manifest, 0, error));
        if (c.error.empty()) {
            // An empty expected text stands for the climbing pack name: the wording is left open,
            // but the message has to quote the name.
            EXPECT_NE(error.find("../core"), std::string::npos) << error;
        } else {
            EXPECT_EQ(error, c.error);
        }
    }
}

TEST(BuildPoseAssemble, NegativeMotionIdsAndAnEmptyBuildListLoadNothing)
{
    ModelPack p;
    std::string error;
    ASSERT_TRUE(p.write(error)) << error;
    FixedClipMap record;
    record.slot_clips = {4};
    // A motion id of -1 counts as success with nothing to load, and the record must come back as
    // it was.
    EXPECT_TRUE(part_motion_set_load(p.library, p.manifest, -1, record, error));
    EXPECT_EQ(record.slot_clips, (std::vector<std::int32_t>{4})) << "unchanged";

    FighterTable t = pack_table(-1);
    t.builds.clear();
    FighterModel m;
    // With no builds there is no first build to fall back on. The assembly still succeeds and
    // keeps the id 3 it was asked for, with classes of -1 and no mounts or blocks.
    ASSERT_TRUE(build_pose_assemble(m, t, p.library, p.manifest, 3, error)) << error;
    EXPECT_EQ(m.id, 3);
    EXPECT_EQ(m.body_class, -1);
    EXPECT_EQ(m.leg_class, -1);
    for (int k = 0; k < FighterModel::kMounts; ++k) {
        EXPECT_EQ(m.mount_present[k], 0) << k;
        EXPECT_TRUE(m.blocks[k].empty()) << k;
    }
}

TEST(BuildPoseAssemble, FighterFromThePackGetsMuzzleFrames)
{
    ModelPack p;
    std::string error;
    ASSERT_TRUE(p.write(error)) << error;
    const FighterTable t = pack_table(-1);
    auto data = std::make_shared<BattleData>();
    // The skeleton nodes must come from the same table as the model, because the pose step walks
    // both together.
    skeleton_nodes_from_table(t, data->skeleton_nodes);
    FighterModel m;
    ASSERT_TRUE(build_pose_assemble(m, t, p.library, p.manifest, 0, error)) << error;
    // Motion slot 0 plays clip 0. Without tracks the clip moves nothing, so the result depends
    // only on the rest offsets.
    m.clip_maps[0].slot_clips = {0};
    m.clip_maps[0].clips.resize(1); // one clip, no tracks: every node at rest
    data->fighter_models.push_back(std::move(m));

    FighterSlot f{};
    f.loadout_id = 0;
    f.leg_radius = kOne;
    f.position[0] = 10 * kOne;
    f.position[2] = -4 * kOne;
    f.heading = 0x40000000; // x axis to -z, z axis to +x
    // This fills the block frames that muzzle_frame reads, so it has to come first, once the
    // position and heading are set.
    unit_pose_refresh(f, *data);
    ASSERT_EQ(f.pose.block_frame_counts[0], 2);

    // Before the turn the offsets sum to x 1, y 2 + 0.5 = 2.5 and z 1 + 2 = 3. The quarter turn
    // makes that (3, 2.5, -1), and adding the position (10, 0, -4) gives (13, 2.5, -5). The leg
    // radius adds nothing to the height.
    MuzzleFrame out{};
    ASSERT_TRUE(muzzle_frame(data.get(), f, 0, 1, out));
    // Mount (1, 2, 0), blocks +0.5 up and +1 along z, muzzle +2 along z, all turned.
    EXPECT_EQ(out.point, (fixed::Vec3{13 * kOne, 5 * kOne / 2, -5 * kOne}));
    // Forward is the block's z axis, which the turn has brought onto +x.
    EXPECT_EQ(out.forward, (fixed::Vec3{kOne, 0, 0}));
    EXPECT_FALSE(muzzle_frame(data.get(), f, 1, 0, out)) << "arm B has no muzzles";
}

} // namespace
