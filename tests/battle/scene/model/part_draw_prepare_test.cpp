/*
 * Runs a two-node model through part_draw_prepare and checks the record it appends: the arguments
 * carried over, the first node's matrix combined with the caller's transform, and the depth from
 * the camera. An object without nodes adds nothing.
 */
#include "battle/scene/model/part_draw_prepare.h"

#include <gtest/gtest.h>

#include <cmath>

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
    object.sections.resize(3);
    return object;
}

TEST(PartDrawPrepare, OneRecordUnderTheGivenTransform)
{
    const ModelObject object = part_prepare_object();
    Mat4 at;
    mat4_translation(at, 0, 0, 10);
    SceneCamera view;
    view.eye = {1, 0, 0};
    // One entry is already in the list, so a size of 2 and a look at index 1 show that the call
    // appends and does not replace.
    std::vector<SceneDrawRecord> list(1);
    part_draw_prepare(object, 12, 300, at, 8, 0x2000020, view, list);
    ASSERT_EQ(list.size(), 2u);
    const SceneDrawRecord& record = list[1];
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
    // The eye shares the part's x of 1, so the offset from (1, 0, 0) to (1, 0, 10) is 10 along z
    // alone.
    EXPECT_FLOAT_EQ(record.depth, 10.0f);
}

TEST(PartDrawPrepare, NothingForAnObjectWithoutNodes)
{
    const ModelObject object;
    Mat4 at;
    mat4_identity(at);
    std::vector<SceneDrawRecord> list;
    part_draw_prepare(object, 1, 0, at, 2, 0, SceneCamera{}, list);
    EXPECT_TRUE(list.empty());
}

} // namespace
