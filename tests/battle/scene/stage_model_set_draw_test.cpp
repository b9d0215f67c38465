/*
 * Checks which objects of a stage set are put on the draw list, and with what transform, mesh and
 * flags. The fixture builds six objects in a row along x, and a test fills in the stage row, calls
 * drawn() with a camera position and compares the object indices that come back. Selection depends
 * on the camera's zone, on its distance to the row's model and on which detail levels exist. The
 * later tests look at the records themselves, for turning objects and for animated ones that draw
 * a private copy.
 */
#include "battle/scene/stage_model_set_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>
#include <vector>

#include "model/mat4.h"

namespace {

// A stage set on selector 0 (zone 0 everywhere) with objects 200.. at x = 0, 100, 200, ...
class StageModelSetDrawTest : public ::testing::Test {
protected:
    // Object i has slot i, model number 200 + i, x position 100 * i and mesh id 10 + i, so a drawn
    // record can be traced back to its object from any of these.
    void SetUp() override
    {
        set.selector = 0;
        set.row = &row;
        set.lod_mid = 120.0f;
        set.lod_far = 200.0f;
        set.model_set.first_slot = 200;
        set.texture_base = 77;
        for (int i = 0; i < 6; ++i) {
            ModelObject object;
            object.slot = i;
            object.centre[0] = float(i) * 100.0f;
            ModelNode node{};
            node.parent = -1;
            node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
            object.nodes.push_back(node);
            set.model_set.objects.push_back(object);
            set.meshes.mesh_ids.push_back(10 + i);
        }
        view.eye = {};
    }

    // The near level starts out equal to the model that distance is measured from, and zones are
    // switched on. Tests that need the two apart overwrite lods[0] afterwards.
    static StageObject object_row(std::int32_t model, std::int32_t lod1, std::int32_t lod2)
    {
        StageObject object;
        object.model = model;
        object.lods[0] = model;
        object.lods[1] = lod1;
        object.lods[2] = lod2;
        for (std::int32_t& zone : object.zones)
            zone = 1;
        return object;
    }

    // The object index each appended record draws.
    std::vector<std::int32_t> drawn(const Vec3f& camera)
    {
        // Drawing appends to the list, so it is emptied first to keep records from an earlier call
        // out of the result.
        list.clear();
        stage_model_set_draw(set, camera, view, list);
        std::vector<std::int32_t> out;
        for (const SceneDrawRecord& record : list) {
            // std::get throws if the record holds another kind of item, so a wrong item type fails
            // the test instead of being misread.
            const ModelObject* object = std::get<const ModelObject*>(record.item);
            out.push_back(object->slot);
        }
        return out;
    }

    StageEntry row;
    StageModelSet set;
    SceneCamera view;
    std::vector<SceneDrawRecord> list;
};

TEST_F(StageModelSetDrawTest, NothingWithoutARow)
{
    row.objects = {object_row(200, -1, -1)};
    // The row's object list is filled, so an empty result can only come from the missing row
    // pointer.
    set.row = nullptr;
    EXPECT_TRUE(drawn({}).empty());
}

// Distances 150 and 250 from object 200 at the origin, with LOD distances 120 and 200.
TEST_F(StageModelSetDrawTest, DetailLevelsByDistance)
{
    // Reaching a limit exactly counts as beyond it: 120 already gives the second level. A missing
    // level falls back towards the near one, so 250 without a third level draws the second, and
    // 150 without a second draws the near level even though a third exists.
    const struct {
        const char* name;
        float x;
        std::int32_t lod1;
        std::int32_t lod2;
        std::int32_t drawn;
    } cases[] = {
        {"near", 100.0f, 201, 202, 0},
        {"mid at 150", 150.0f, 201, 202, 1},
        {"exactly mid", 120.0f, 201, 202, 1},
        {"far at 250", 250.0f, 201, 202, 2},
        {"far without a third", 250.0f, 201, -1, 1},
        {"far with neither", 250.0f, -1, -1, 0},
        {"mid without a second", 150.0f, -1, 202, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        row.objects = {object_row(200, c.lod1, c.lod2)};
        // Object 200 is at the origin, so a camera at -x is exactly x units away.
        EXPECT_EQ(drawn({-c.x, 0.0f, 0.0f}), (std::vector<std::int32_t>{c.drawn}));
    }
}

// The distance is the row model's, not the chosen level's; a number outside the set draws
// nothing; a model outside the set keeps the near level.
TEST_F(StageModelSetDrawTest, DistanceToTheRowsModel)
{
    row.objects = {object_row(200, 205, -1)};
    row.objects[0].lods[0] = 204;
    // 400 from the model but beside the near level: the far level (its second, no third).
    EXPECT_EQ(drawn({400.0f, 0.0f, 0.0f}), (std::vector<std::int32_t>{5}));
    // At the model but 400 from the near level: the near level.
    EXPECT_EQ(drawn({0.0f, 0.0f, 0.0f}), (std::vector<std::int32_t>{4}));
    // At distance 150 the first row picks level 206, one past the last model 205, and the second
    // row keeps 199, one below the first. Neither is replaced by another level.
    row.objects = {object_row(200, 206, -1), object_row(199, -1, -1)};
    EXPECT_TRUE(drawn({150.0f, 0.0f, 0.0f}).empty());
    // Model 900 is not in the set, so there is no distance to measure. The near level 203 is drawn
    // although the camera is 1000 units out, well past the far limit.
    row.objects = {object_row(900, 201, 202)};
    row.objects[0].lods[0] = 203;
    EXPECT_EQ(drawn({1000.0f, 0.0f, 0.0f}), (std::vector<std::int32_t>{3}));
}

// Selector 3's camera at the pit centre at height 0 is in zone 1.
TEST_F(StageModelSetDrawTest, OnlyTheCamerasZone)
{
    set.selector = 3;
    row.objects = {object_row(200, -1, -1), object_row(201, -1, -1)};
    // Object 0 is hidden in zone 1 and object 1 in zone 0, so exactly one of them is drawn in
    // either zone. Lowering the camera to -10 moves it from zone 1 to zone 0 and swaps the result.
    row.objects[0].zones[1] = 0;
    row.objects[1].zones[0] = 0;
    EXPECT_EQ(drawn({30.522f, 0.0f, -59.5941f}), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(drawn({30.522f, -10.0f, -59.5941f}), (std::vector<std::int32_t>{0}));
}

TEST_F(StageModelSetDrawTest, TurningObjectsAndFlags)
{
    set.anim.drawn_angle = 0.25f;
    row.objects = {object_row(200, -1, -1), object_row(201, -1, -1), object_row(202, -1, -1)};
    row.objects[0].animate = 1;
    row.objects[1].animate = 2;
    row.objects[1].submit = 0;
    row.objects[1].layer = 8;
    row.objects[2].animate = 0;
    ASSERT_EQ(drawn({}).size(), 3u);
    // Kind 1 turns by the set's drawn angle, kind 2 by twice that angle, and kind 0 not at all.
    const float angles[3] = {0.25f, 0.5f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SceneDrawRecord& record = list[std::size_t(i)];
        // Column 0 of a turn about y: (cos, 0, -sin).
        EXPECT_NEAR(record.transform[0], std::cos(angles[i]), 1e-6f);
        EXPECT_NEAR(record.transform[2], -std::sin(angles[i]), 1e-6f);
        EXPECT_EQ(record.mesh, 10 + i);
        EXPECT_EQ(record.texture_base, 77);
    }
    EXPECT_EQ(list[0].extra, 0);
    EXPECT_EQ(list[0].list_kind, 2);
    // A submit value of 0 adds the 0x2000000 flag, and the row's layer becomes the list kind. The
    // first record shows the results for the defaults, 0 and 2.
    EXPECT_EQ(list[1].extra, 0x2000000);
    EXPECT_EQ(list[1].list_kind, 8);
}

TEST_F(StageModelSetDrawTest, AnimatedObjectsDrawTheirCopy)
{
    // With submit 0, kinds 3 and 5 have 0x2000000 added to the flags of the mesh, so 0x80000
    // becomes 0x2080000. Kind 7 passes its flags through unchanged whatever submit says.
    const struct {
        std::int32_t kind;
        std::int32_t flags;
        std::int32_t submit;
        std::int32_t drawn_flags;
    } cases[] = {
        {3, 0, 1, 0},
        {3, 0, 0, 0x2000000},
        {5, 0x80000, 0, 0x2080000},
        {7, 0x208000, 0, 0x208000},
        {7, 0x208000, 1, 0x208000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        StageAnimMesh mesh;
        mesh.object = 1;
        mesh.kind = c.kind;
        mesh.mesh = 99;
        mesh.copy = set.model_set.objects[1];
        mesh.draw_flags = c.flags;
        set.anim.meshes = {mesh};
        row.objects = {object_row(201, -1, -1)};
        row.objects[0].submit = c.submit;
        ASSERT_EQ(drawn({}).size(), 1u);
        // The record points into set.anim.meshes, so changing that vector after drawing would
        // invalidate the list. Comparing addresses matters because the copy has the same contents
        // as the set's own object.
        EXPECT_EQ(std::get<const ModelObject*>(list[0].item), &set.anim.meshes[0].copy);
        EXPECT_EQ(list[0].mesh, 99);
        EXPECT_EQ(list[0].extra, c.drawn_flags);
    }
}

} // namespace
