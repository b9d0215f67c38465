/*
 * Checks how a loaded fighter and a pose become draw records, using small hand-made models whose
 * transforms are plain translations. Body and leg nodes pair up with posed slots, weapons use
 * either their own posed nodes or a mount, and the sticker is added by a separate call. Because
 * just translations are involved, each expected matrix can be found by adding offsets. The pose
 * starts with its flags and counts unset, and each test switches on what it needs, so whatever
 * stays unset must yield no record.
 */
#include "model/fighter_part_draws.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/mat4_transform.h"
#include "model/scene_fighter.h"

namespace {

ModelNode part_draw_node(std::int32_t parent, Vec3f translate, std::int32_t first, std::int32_t count)
{
    ModelNode n{};
    n.parent = parent;
    n.translation[0] = translate.x;
    n.translation[1] = translate.y;
    n.translation[2] = translate.z;
    // The braces above leave the scale at zero, which would collapse the node's transform, so it
    // is set to 1 on each axis.
    n.scale[0] = n.scale[1] = n.scale[2] = 1.0f;
    n.first_section = first;
    n.section_count = count;
    return n;
}

// A part of one object whose nodes are given, with sections enough for them.
void part_draw_set(SceneFighter& fighter, std::size_t part, std::vector<ModelNode> nodes,
                   std::size_t sections, std::int32_t mesh)
{
    CookedModelSet& set = fighter.part_sets[part];
    set.objects.resize(1);
    set.objects[0].nodes = std::move(nodes);
    set.objects[0].sections.resize(sections);
    // There is one mesh id per object, and this set has a single object.
    fighter.part_meshes[part].mesh_ids = {mesh};
    fighter.part_present[part] = 1;
}

struct PartDrawFixture : ::testing::Test {
    SceneFighter fighter;
    std::unique_ptr<PoseBuffer> pose = std::make_unique<PoseBuffer>();
    std::vector<SceneDrawRecord> list;

    PartDrawFixture() { fighter.paint_texture = 42; }
};

TEST_F(PartDrawFixture, BodyAndLegNodesTakeTheLegTreeSlotsInTurn)
{
    // Body: node 0 no sections, node 1 two sections (slot 0); legs: node 0 one section
    // (slot 1), node 1 one section (slot 2, not posed).
    part_draw_set(fighter, kPartBody, {part_draw_node(-1, {}, 0, 0), part_draw_node(0, {0, 1, 0}, 0, 2)}, 2,
                  7);
    // Node 1 starts at section 5 although the set has one section. Its slot, 2, gets no pose flag,
    // so it must be skipped before its sections are looked up.
    part_draw_set(fighter, kPartLeg, {part_draw_node(-1, {}, 0, 1), part_draw_node(0, {}, 5, 1)}, 1, 8);
    pose->node_flags[0][0] = 1;
    mat4_translation(pose->nodes[0][0], 10, 0, 0);
    pose->node_flags[0][1] = 1;
    mat4_translation(pose->nodes[0][1], 0, 0, 3);
    // The point passed in is where depth is measured from. The first record sits at (10, 1, 0), so
    // its depth is the square root of 101, about 10.05.
    fighter_nodes_collect(fighter, *pose, {0, 0, 0}, list, true);
    ASSERT_EQ(list.size(), 3u);
    const ModelSection* body_sections = fighter.part_sets[kPartBody].objects[0].sections.data();
    // Node 1 of the body has two sections and yields two records, which share the slot, the mesh
    // and the transform but point at different sections.
    EXPECT_EQ(list[0].item, SceneDrawItem{&body_sections[0]});
    EXPECT_EQ(list[1].item, SceneDrawItem{&body_sections[1]});
    for (const SceneDrawRecord& r : list) {
        EXPECT_EQ(r.list_kind, kFighterSectionDraw);
        EXPECT_EQ(r.kind, 1);
        EXPECT_EQ(r.texture_override, 42) << "the paint";
        EXPECT_EQ(r.extra, 0);
    }
    EXPECT_EQ(list[0].mesh, 7);
    // The pose matrix times the node's own transform.
    EXPECT_EQ(mat4_translation_of(list[0].transform), (Vec3f{10, 1, 0}));
    EXPECT_NEAR(list[0].depth, 10.0498756f, 1e-5f);
    EXPECT_EQ(list[2].mesh, 8);
    EXPECT_EQ(mat4_translation_of(list[2].transform), (Vec3f{0, 0, 3}));
    EXPECT_EQ(list[2].depth, 3.0f);

    list.clear();
    fighter_nodes_collect(fighter, *pose, {0, 0, 0}, list, false);
    EXPECT_TRUE(list.empty()) << "body and legs need the draw flag";
}

TEST_F(PartDrawFixture, WeaponsFromTheirNodesOrTheirMount)
{
    // Arm weapon A: three nodes, the pose has five weapon nodes: only three copied.
    part_draw_set(fighter, kPartArmA,
                  {part_draw_node(-1, {}, 0, 1), part_draw_node(0, {}, 1, 1), part_draw_node(0, {}, 2, 1)}, 3,
                  3);
    // The pose offers more nodes than the model has, so the count has to be cut to the model's
    // three; the fourth and fifth matrices must not produce records.
    pose->weapon_node_counts[0] = 5;
    for (int k = 0; k < 5; ++k)
        mat4_translation(pose->weapon_nodes[0][k], float(k), 0, 0);
    // Back weapon B: no weapon nodes, its model hung from mount 4 by its bones.
    part_draw_set(fighter, kPartBackB,
                  {part_draw_node(-1, {0, 1, 0}, 0, 1), part_draw_node(0, {0, 0, 1}, 1, 1),
                   part_draw_node(0, {0, 0, 2}, 2, 1)},
                  3, 6);
    pose->mount_flags[4] = 1;
    mat4_translation(pose->mounts[4], 100, 0, 0);
    // Arm weapon B: neither nodes nor a mount: nothing.
    part_draw_set(fighter, kPartArmB, {part_draw_node(-1, {}, 0, 1)}, 1, 4);
    // The draw flag is off here, yet weapons still appear, since it governs the body and legs. Arm
    // A gives three records and back B the other three.
    fighter_nodes_collect(fighter, *pose, {0, 0, 0}, list, false);
    ASSERT_EQ(list.size(), 6u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(mat4_translation_of(list[std::size_t(k)].transform).x, float(k));
    // Bones under mount 4: each node's walked matrix, then its own transform once more for
    // the draw; nodes 1 and 2 are both children of node 0.
    EXPECT_EQ(mat4_translation_of(list[3].transform), (Vec3f{100, 2, 0}));
    // Node 1 is walked to (100, 1, 1): 100 from the mount, 1 in y from node 0 and 1 in z of its
    // own. Its own transform is then applied again, which makes z 2.
    EXPECT_EQ(mat4_translation_of(list[4].transform), (Vec3f{100, 1, 2}));
    EXPECT_EQ(mat4_translation_of(list[5].transform), (Vec3f{100, 1, 4}));
    EXPECT_EQ(list[5].mesh, 6);
}

TEST(ModelBonesWalk, SiblingsShareTheParentsMatrix)
{
    ModelObject model;
    // Node 3 hangs from node 1, so its y is 1 + 5 = 6. Node 2 comes after that branch and must
    // start again from node 0's matrix, without node 1's y.
    model.nodes = {part_draw_node(-1, {1, 0, 0}, 0, 0), part_draw_node(0, {0, 1, 0}, 0, 0),
                   part_draw_node(0, {0, 0, 1}, 0, 0), part_draw_node(1, {0, 5, 0}, 0, 0)};
    MatrixStack stack;
    stack.top = 0;
    matrix_stack_load_identity(stack);
    std::vector<Mat4> out(4);
    model_bones_walk(model, 0, stack, out);
    EXPECT_EQ(mat4_translation_of(out[0]), (Vec3f{1, 0, 0}));
    EXPECT_EQ(mat4_translation_of(out[1]), (Vec3f{1, 1, 0}));
    EXPECT_EQ(mat4_translation_of(out[2]), (Vec3f{1, 0, 1}));
    EXPECT_EQ(mat4_translation_of(out[3]), (Vec3f{1, 6, 0}));
    // The walk has to leave the stack at the depth it found, or the caller's next matrix would
    // build on a leftover one.
    EXPECT_EQ(stack.top, 0);
    model_bones_walk(model, 9, stack, out); // no such node: nothing
}

TEST_F(PartDrawFixture, StickerOnlyWithModelMeshesAndMount)
{
    fighter.sticker_set.objects.resize(1);
    fighter.sticker_set.objects[0].nodes = {part_draw_node(-1, {0, 0, 1}, 0, 1)};
    fighter.sticker_texture = 9;
    fighter_overlay_parts_add(fighter, *pose, 12, 0x100, 0x7f00ff00, list);
    EXPECT_TRUE(list.empty()) << "no sticker meshes";
    fighter.sticker_meshes.mesh_ids = {15};
    fighter_overlay_parts_add(fighter, *pose, 12, 0x100, 0x7f00ff00, list);
    EXPECT_TRUE(list.empty()) << "mount 4 unset";
    pose->mount_flags[4] = 1;
    mat4_translation(pose->mounts[4], 0, 2, 0);
    fighter_overlay_parts_add(fighter, *pose, 12, 0x100, 0x7f00ff00, list);
    ASSERT_EQ(list.size(), 1u);
    // The item is the whole sticker object here, whereas body and leg records point at a section.
    EXPECT_EQ(list[0].item, SceneDrawItem{&fighter.sticker_set.objects[0]});
    EXPECT_EQ(list[0].mesh, 15);
    EXPECT_EQ(list[0].texture_override, 9);
    EXPECT_EQ(list[0].list_kind, 12);
    // The value passed in, 0x100, comes back with 0x20 added.
    EXPECT_EQ(list[0].extra, 0x120);
    EXPECT_EQ(list[0].colour, 0x7f00ff00);
    // The mount's (0, 2, 0) and the node's (0, 0, 1) are each applied once. A back weapon hung
    // from a mount applies its node's transform twice.
    EXPECT_EQ(mat4_translation_of(list[0].transform), (Vec3f{0, 2, 1}));
    // The mesh id and the mount flag stay set, so the empty model alone must stop the call from
    // adding a second record.
    fighter.sticker_set.objects.clear();
    fighter_overlay_parts_add(fighter, *pose, 12, 0, 0, list);
    EXPECT_EQ(list.size(), 1u) << "no sticker model";
}

} // namespace
