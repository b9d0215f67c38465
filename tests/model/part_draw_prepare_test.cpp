/*
 * Checks the two overloads that turn a model into draw entries, both appending to the caller's
 * list. The one for SceneDrawRecord adds a single record for the whole object, placed by its first
 * node. The one for DrawItem walks the node tree, multiplies transforms down from parent to child,
 * and adds up to three items per node, one for each group of its primitives. The tests cover
 * visiting order, range checks on the groups, the depth and sort key of each item, and a limit on
 * how deep the walk goes.
 */
#include "model/part_draw_prepare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/mat4_transform.h"
#include "packs/cooked_model_set.h"

namespace {

ModelObject part_prepare_object()
{
    ModelObject object;
    ModelNode node{};
    node.parent = -1;
    node.translation[0] = 1.0f;
    node.scale[0] = node.scale[1] = node.scale[2] = 2.0f;
    object.nodes.push_back(node);
    node.translation[0] = 50.0f; // later nodes play no part
    object.nodes.push_back(node);
    // Three sections, yet the record test expects a single record for the whole object.
    object.sections.resize(3);
    return object;
}

TEST(PartDrawPrepare, OneRecordUnderTheGivenTransform)
{
    const ModelObject object = part_prepare_object();
    Mat4 at;
    mat4_translation(at, 0, 0, 10);
    SceneCamera view;
    // The eye shares its x with the placed object, at (1, 0, 10), so the distance between them is
    // a plain 10.
    view.eye = {1, 0, 0};
    // One entry is already there, so the test shows that the new record is appended and the old
    // one kept.
    std::vector<SceneDrawRecord> list(1);
    part_draw_prepare(object, 12, 300, at, 8, 0x2000020, view, list);
    ASSERT_EQ(list.size(), 2u);
    const SceneDrawRecord& record = list[1];
    // The record points at the caller's object and does not copy it, so the object must outlive
    // the list.
    EXPECT_EQ(std::get<const ModelObject*>(record.item), &object);
    EXPECT_EQ(record.kind, 1);
    EXPECT_EQ(record.mesh, 12);
    EXPECT_EQ(record.texture_base, 300);
    EXPECT_EQ(record.list_kind, 8);
    EXPECT_EQ(record.extra, 0x2000020);
    EXPECT_EQ(record.texture_override, -1);
    EXPECT_EQ(record.colour, -1);
    // The node moves by 1 in x and scales by 2, then the transform lifts it to z 10.
    const Mat4 world = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 10, 1};
    EXPECT_EQ(record.transform, world);
    EXPECT_FLOAT_EQ(record.depth, 10.0f);
}

TEST(PartDrawPrepare, NothingForAnObjectWithoutNodes)
{
    const ModelObject object;
    Mat4 at;
    mat4_identity(at);
    std::vector<SceneDrawRecord> list;
    part_draw_prepare(object, 1, 0, at, 2, 0, SceneCamera{}, list);
    // Without a first node there is no transform to use, and the empty node list must not be read.
    EXPECT_TRUE(list.empty());
}

// A node moved by (x, 0, 0) with primitive run first..first + count split into the groups.
ModelNode items_node(std::int32_t parent, float x, std::int32_t first, std::int32_t count, std::int32_t g1,
                     std::int32_t g2)
{
    ModelNode node{};
    node.parent = parent;
    node.translation[0] = x;
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    node.first_section = first;
    node.section_count = count;
    // Only two group sizes are stored. The third group is whatever is left: section_count -
    // opaque_count - middle_count.
    node.opaque_count = g1;
    node.middle_count = g2;
    // The box centre lies 1 along z, away from the node's origin, so a depth measured from the
    // origin would give a different number.
    node.center[2] = 1.0f;
    node.half[0] = node.half[1] = node.half[2] = 0.5f;
    return node;
}

TEST(PartDrawItems, DepthFirstInArrayOrderWithFurtherRoots)
{
    // 0 and 1 are roots; 2 and 4 hang from 0, 3 from 1: visited 0, 2, 4, 1, 3.
    ModelObject model;
    model.sections.resize(5);
    model.nodes = {items_node(-1, 1, 0, 1, 1, 0), items_node(-1, 10, 1, 1, 1, 0),
                   items_node(0, 100, 2, 1, 1, 0), items_node(1, 1000, 3, 1, 1, 0),
                   items_node(0, 10000, 4, 1, 1, 0)};
    Mat4 base, view;
    mat4_translation(base, 0, 5, 0);
    mat4_translation(view, 0, 0, 2);
    std::vector<DrawItem> items;
    part_draw_prepare(model, 9, 40, base, 4, 0x10, view, items);
    ASSERT_EQ(items.size(), 5u);
    // Children come before the next root, and siblings keep their array order.
    const std::int32_t order[] = {0, 2, 4, 1, 3};
    // Sums of the moves down each chain: node 2 is 1 + 100, node 4 is 1 + 10000 and node 3 is 10 +
    // 1000. The powers of ten show which parents took part.
    const float x[] = {1, 101, 10001, 10, 1010};
    for (std::size_t i = 0; i < 5; ++i) {
        const DrawItem& item = items[i];
        EXPECT_EQ(item.primitives, &model.sections[std::size_t(order[i])]) << i;
        EXPECT_EQ(mat4_translation_of(item.world), (Vec3f{x[i], 5, 0})) << i;
        // The box centre (0, 0, 1) lands at (x, 5, 1), then 2 further in view space.
        EXPECT_FLOAT_EQ(item.depth, std::sqrt(x[i] * x[i] + 25.0f + 9.0f)) << i;
        EXPECT_EQ(item.bucket, 4);
        EXPECT_EQ(item.mesh, 9);
        EXPECT_EQ(item.texture_base, 40);
        EXPECT_EQ(item.draw_flags, 0x10u);
        EXPECT_EQ(item.texture_override, -1);
        EXPECT_EQ(item.tint, -1);
        // Every node here has just one primitive, in the first group, so all items carry that
        // group's key.
        EXPECT_EQ(item.sort_key, 0x150000u);
        // The bounds stay in the node's own space; only the world matrix places them.
        EXPECT_EQ(item.bounds_centre, (Vec3f{0, 0, 1}));
        EXPECT_EQ(item.bounds_half, (Vec3f{0.5f, 0.5f, 0.5f}));
        EXPECT_EQ(item.heading, 0.0f);
        EXPECT_EQ(item.warp_sphere, (std::array<float, 4>{}));
        EXPECT_EQ(item.effect_params, (std::array<std::uint32_t, 5>{}));
    }
}

TEST(PartDrawItems, GroupsTheirKeysAndRanges)
{
    // The range and group sizes of one node, and the items they should give. The key tells the
    // groups apart: 0x150000 for the first, 0x950000 for the second and 0x550000 for the third.
    struct Case {
        const char* what;
        std::int32_t first, count, g1, g2;
        std::size_t sections;
        std::uint32_t flags;
        // Expected items: first primitive, count, key.
        std::vector<std::array<std::int64_t, 3>> items;
    };
    // In the first case primitives 1 to 6 split into 1, then 2 and 3, then the remaining 4 to 6.
    // In the case past the array, group 1 takes 4 and 5, and group 2 would need 6 to 10 of only 8,
    // so it is dropped; 6 - 2 - 5 is negative, so no third group follows. A first primitive of -1
    // loses group 1, but group 2 still starts at 0.
    const Case cases[] = {
        {"three groups", 1, 6, 1, 2, 8, 0, {{1, 1, 0x150000}, {2, 2, 0x950000}, {4, 3, 0x550000}}},
        {"no primitives", 0, 0, 0, 0, 8, 0, {}},
        {"groups 1 and 2 above the count: no group 3",
         0,
         3,
         2,
         2,
         8,
         0,
         {{0, 2, 0x150000}, {2, 2, 0x950000}}},
        {"group 2 past the array is dropped, the offset still moves", 4, 6, 2, 5, 8, 0, {{4, 2, 0x150000}}},
        {"a negative first primitive drops group 1 only", -1, 3, 1, 2, 8, 0, {{0, 2, 0x950000}}},
        {"empty group 1, group 3 only", 2, 2, 0, 0, 8, 0, {{2, 2, 0x550000}}},
        {"draw flag bit 0: every group 0x550000",
         0,
         3,
         1,
         1,
         8,
         1,
         {{0, 1, 0x550000}, {1, 1, 0x550000}, {2, 1, 0x550000}}},
    };
    for (const Case& c : cases) {
        ModelObject model;
        model.sections.resize(c.sections);
        model.nodes = {items_node(-1, 0, c.first, c.count, c.g1, c.g2)};
        Mat4 base, view;
        mat4_identity(base);
        mat4_identity(view);
        std::vector<DrawItem> items;
        part_draw_prepare(model, 1, 0, base, 2, c.flags, view, items);
        ASSERT_EQ(items.size(), c.items.size()) << c.what;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // The pointer difference from the start of the sections gives the index of the item's
            // first primitive.
            EXPECT_EQ(items[i].primitives - model.sections.data(), c.items[i][0]) << c.what;
            EXPECT_EQ(items[i].primitive_count, c.items[i][1]) << c.what;
            EXPECT_EQ(items[i].sort_key, std::uint32_t(c.items[i][2])) << c.what;
            // Flag bit 0 replaces the measured depth with infinity. Otherwise both matrices are
            // the identity and the box centre at (0, 0, 1) is 1 away.
            if ((c.flags & 1) != 0)
                EXPECT_EQ(items[i].depth, std::numeric_limits<float>::infinity()) << c.what;
            else
                EXPECT_FLOAT_EQ(items[i].depth, 1.0f) << c.what;
        }
    }
}

TEST(PartDrawItems, AVeryDeepChainIsCutInsteadOfExhaustingTheStack)
{
    ModelObject model;
    model.sections.resize(1);
    // Node i hangs from node i - 1 and node 0 gets parent -1, so the tree is a single chain 5000
    // levels deep.
    for (int i = 0; i < 5000; ++i)
        model.nodes.push_back(items_node(i - 1, 0, 0, 1, 1, 0));
    Mat4 base;
    mat4_identity(base);
    std::vector<DrawItem> items;
    part_draw_prepare(model, 1, 0, base, 2, 0, base, items);
    // Each node gives one item, so 512 items mean that the walk stopped after 512 levels and left
    // the rest out.
    EXPECT_EQ(items.size(), 512u);
}

TEST(PartDrawItems, AModelWithoutPartsAddsNothingAndStorageIsKept)
{
    ModelObject model;
    Mat4 base;
    mat4_identity(base);
    std::vector<DrawItem> items;
    part_draw_prepare(model, 1, 0, base, 2, 0, base, items);
    EXPECT_TRUE(items.empty());

    model.sections.resize(1);
    model.nodes = {items_node(-1, 0, 0, 1, 1, 0)};
    // Room for more than the two items of a frame, so nothing here has a reason to reallocate.
    items.reserve(4);
    const DrawItem* storage = items.data();
    for (int frame = 0; frame < 3; ++frame) {
        // Clearing keeps the capacity, and the two calls after it must add to the list without
        // replacing its storage.
        items.clear();
        part_draw_prepare(model, 1, 0, base, 2, 0, base, items);
        part_draw_prepare(model, 1, 0, base, 2, 0, base, items);
        EXPECT_EQ(items.size(), 2u);
        EXPECT_EQ(items.data(), storage);
    }
}

} // namespace
