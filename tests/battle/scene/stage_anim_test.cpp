/*
 * Checks the stage animation in its three steps: stage_anim_meshes_build picks the animated
 * objects of a stage row and copies their models, stage_anim_phases_advance moves the shared
 * phases once per tick, and stage_anim_meshes_refresh applies them to a frame. All three work on
 * one StageAnimState. Its refresh flag connects ticks to frames: build and advance set it, and the
 * next refresh rewrites the scrolling and blinking vertex buffers and clears it. The turning angle
 * is instead blended for each frame and needs no rewrite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "battle/scene/stage_anim_meshes.h"
#include "battle/scene/stage_anim_state.h"
#include "battle/scene/support/recording_renderer.h"

namespace {

constexpr float kStageAnimTwoPi = 6.2831855f;

// An object of count vertices, vertex v at u = v + 1, v = 0.5, grey and opaque.
ModelObject stage_anim_object(int count, std::int32_t slot)
{
    // Each vertex gets its own u, so the tests can tell which vertices an edit touched and which
    // kept their value.
    ModelObject object;
    object.slot = slot;
    for (int v = 0; v < count; ++v) {
        ModelVertex vertex{};
        vertex.position[0] = float(v);
        vertex.colour[0] = vertex.colour[1] = vertex.colour[2] = 90;
        vertex.colour[3] = 255;
        vertex.uv[0] = float(v + 1);
        vertex.uv[1] = 0.5f;
        object.vertices.push_back(vertex);
    }
    // Consecutive vertices form triangles: six give two, three give one.
    for (int v = 0; v + 2 < count; v += 3)
        object.indices.insert(object.indices.end(),
                              {std::uint16_t(v), std::uint16_t(v + 1), std::uint16_t(v + 2)});
    // Flags 1, layer 7 and texture 4 are starting values, so a later difference shows what a kind
    // changed in its copy.
    ModelSection section;
    section.flags = 1;
    section.layer[0] = 7;
    section.tex[0] = 4;
    object.sections.push_back(section);
    ModelNode node{};
    node.parent = -1;
    object.nodes.push_back(node);
    return object;
}

StageObject stage_anim_row(std::int32_t animate, std::int32_t lod0)
{
    StageObject row;
    row.animate = animate;
    row.model = lod0;
    row.lods[0] = lod0;
    // Only the first level of detail names a model; the other two are -1.
    row.lods[1] = row.lods[2] = -1;
    return row;
}

std::vector<ModelVertex> stage_anim_vertices(const std::vector<std::uint8_t>& bytes)
{
    // Copying the bytes avoids reading vertices through a pointer that may not be aligned for
    // them. A remainder shorter than one vertex is dropped by the division.
    std::vector<ModelVertex> vertices(bytes.size() / sizeof(ModelVertex));
    std::memcpy(vertices.data(), bytes.data(), vertices.size() * sizeof(ModelVertex));
    return vertices;
}

TEST(StageAnimPhases, TurnScrollAndBlinkPerTick)
{
    StageAnimState state;
    stage_anim_phases_advance(state);
    EXPECT_FLOAT_EQ(state.angle, 0.00025f);
    EXPECT_EQ(state.previous_angle, 0.0f);
    // The blink starts at 1 and counts down, while the angle and both scrolls count up from 0, the
    // second scroll twice as fast as the first.
    EXPECT_FLOAT_EQ(state.blink, 0.99f);
    EXPECT_FLOAT_EQ(state.scroll[0], 0.00025f);
    EXPECT_FLOAT_EQ(state.scroll[1], 0.0005f);
    EXPECT_EQ(state.refresh, 1);
    stage_anim_phases_advance(state);
    EXPECT_FLOAT_EQ(state.blink, 0.98f);

    // The scrolls stay in [0, 1) and the blink falls by 0.01 until a step would take it
    // below 0, when it is 1.0 again.
    int rises = 0;
    for (int tick = 0; tick < 3000; ++tick) {
        const float before = state.blink;
        stage_anim_phases_advance(state);
        ASSERT_GE(state.blink, 0.0f);
        ASSERT_LE(state.blink, 1.0f);
        if (state.blink == 1.0f) {
            // The return to 1.0 is right only if one more step from the old value would have gone
            // below 0.
            EXPECT_LT(before - 0.01f, 0.0f);
            ++rises;
        } else {
            EXPECT_FLOAT_EQ(state.blink, before - 0.01f);
        }
        // Over this run the second scroll adds up to about 1.5, so it wraps once. The first
        // reaches about 0.75 and does not wrap.
        for (float scroll : state.scroll) {
            ASSERT_GE(scroll, 0.0f);
            ASSERT_LT(scroll, 1.0f);
        }
    }
    // A cycle takes 101 ticks, or 100 when rounding puts the last step just below 0. Starting from
    // 0.98, 3000 ticks therefore hold 29 or 30 returns to 1.0.
    EXPECT_GE(rises, 29);
    EXPECT_LE(rises, 30);
}

// On the wrap both angles drop by 2 pi, so the frames around it blend without a jump.
TEST(StageAnimPhases, TheWrapMovesBothAngles)
{
    qt_test::RecordingRenderer recording;
    StageAnimState state;
    // Just 0.0001 short of a full turn, so one step of 0.00025 crosses it: the angle becomes
    // 0.00015 and the previous angle -0.0001.
    state.angle = kStageAnimTwoPi - 0.0001f;
    const float before = state.angle;
    stage_anim_phases_advance(state);
    EXPECT_FLOAT_EQ(state.angle, before + 0.00025f - kStageAnimTwoPi);
    EXPECT_FLOAT_EQ(state.previous_angle, before - kStageAnimTwoPi);
    stage_anim_meshes_refresh(state, recording.renderer, 0.5f);
    // Halfway between -0.0001 and 0.00015 is 0.000025. Had only the current angle dropped, the
    // blend would land near half a turn.
    EXPECT_NEAR(state.drawn_angle + kStageAnimTwoPi, before + 0.000125f, 1e-5f);
    stage_anim_meshes_refresh(state, recording.renderer, 1.0f);
    EXPECT_FLOAT_EQ(state.drawn_angle, state.angle);
}

class StageAnimMeshesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Slots start at 100 and the set holds eight objects, so 100 to 107 are inside, and 99 and
        // 108 in the rows below are just outside.
        set.first_slot = 100;
        for (int i = 0; i < 8; ++i)
            set.objects.push_back(stage_anim_object(i == 5 ? 3 : 6, i));
        for (int i = 0; i < 8; ++i)
            mesh_ids.push_back(40 + i);
        // Kinds 0 to 2 are not listed; 3 and 4 name the same object (the first wins);
        // objects outside the set are skipped.
        row.objects = {stage_anim_row(0, 100), stage_anim_row(1, 100), stage_anim_row(2, 100),
                       stage_anim_row(3, 101), stage_anim_row(4, 101), stage_anim_row(4, 102),
                       stage_anim_row(5, 103), stage_anim_row(6, 104), stage_anim_row(6, 105),
                       stage_anim_row(7, 106), stage_anim_row(8, 107), stage_anim_row(3, 99),
                       stage_anim_row(3, 108)};
        // These values are deliberately stale, so the tests can see that build resets the angle
        // and raises the flag. Build comes last because it reads the set, the ids and the row.
        state.angle = 3.0f;
        state.refresh = 0;
        stage_anim_meshes_build(state, row, set, mesh_ids, recording.renderer);
    }

    qt_test::RecordingRenderer recording;
    CookedModelSet set;
    std::vector<std::int32_t> mesh_ids;
    StageEntry row;
    StageAnimState state;
};

TEST_F(StageAnimMeshesTest, BuildListsTheAnimatedObjects)
{
    EXPECT_EQ(state.angle, 0.0f);
    EXPECT_EQ(state.blink, 1.0f);
    EXPECT_EQ(state.refresh, 1);
    struct Expected {
        std::int32_t object;
        std::int32_t kind;
        std::int32_t flags;
        bool own_mesh;
    };
    const Expected expected[] = {{1, 3, 0, true},        {2, 4, 0, true},        {3, 5, 0x80000, true},
                                 {4, 6, 0x400000, true}, {5, 6, 0x400000, true}, {6, 7, 0x208000, true},
                                 {7, 8, 0, false}};
    // Stops before the loop, which indexes state.meshes by the length of the expected table.
    ASSERT_EQ(state.meshes.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const StageAnimMesh& mesh = state.meshes[i];
        EXPECT_EQ(mesh.object, expected[i].object);
        EXPECT_EQ(mesh.kind, expected[i].kind);
        EXPECT_EQ(mesh.draw_flags, expected[i].flags);
        EXPECT_EQ(mesh.copy.slot, expected[i].object);
        // Own meshes come from the recorder in build order; kind 8 keeps the uploaded one.
        EXPECT_EQ(mesh.mesh, expected[i].own_mesh ? std::int32_t(i) : 40 + expected[i].object);
        // The lookup returns the entry in the list itself, not a copy of it.
        EXPECT_EQ(stage_anim_mesh_find(state, expected[i].object), &mesh);
    }
    // Object 0 appears only with kinds 0 to 2, so it has no entry.
    EXPECT_EQ(stage_anim_mesh_find(state, 0), nullptr);
    EXPECT_EQ(recording.record.meshes.size(), 6u);
}

TEST_F(StageAnimMeshesTest, KindsFiveAndSixEditTheirCopyOnce)
{
    const StageAnimMesh& stretched = *stage_anim_mesh_find(state, 3);
    // The copy keeps its flag 1 and gains 0x400; the texture goes from 4 to 0 and the layer stays
    // 7.
    EXPECT_EQ(stretched.copy.sections[0].flags, 0x401u);
    EXPECT_EQ(stretched.copy.sections[0].tex[0], 0);
    EXPECT_EQ(stretched.copy.sections[0].layer[0], 7);
    for (int v = 0; v < 6; ++v) {
        SCOPED_TRACE(v);
        const float u = float(v + 1);
        // Only the first four vertices are scaled. Vertex 1 goes from (2, 0.5) to (3.125,
        // 1.0416667), and vertex 4 keeps its u of 5.
        EXPECT_EQ(stretched.copy.vertices[std::size_t(v)].uv[0], v < 4 ? u * 1.5625f : u);
        EXPECT_EQ(stretched.copy.vertices[std::size_t(v)].uv[1], v < 4 ? 0.5f * 2.0833333f : 0.5f);
        // The base vertices keep the coordinates from before the edit.
        EXPECT_EQ(stretched.base_vertices[std::size_t(v)].uv[0], u);
    }
    // Index 2 is the third mesh created, the one for object 3. It already has the scaled
    // coordinates, so the edit must come before the mesh is created.
    const std::vector<ModelVertex> made = stage_anim_vertices(recording.record.meshes[2].vertices);
    ASSERT_EQ(made.size(), 6u);
    EXPECT_EQ(made[0].uv[0], 1.5625f);

    const StageAnimMesh& tiled = *stage_anim_mesh_find(state, 4);
    EXPECT_EQ(tiled.copy.sections[0].layer[0], 0x800);
    EXPECT_EQ(tiled.copy.sections[0].tex[0], 0);
    EXPECT_EQ(tiled.copy.sections[0].flags, 1u);
    // Here the coordinates are replaced, not scaled: the corners of a square that repeats the
    // texture 50 times each way.
    const float uv[4][2] = {{0, 0}, {0, 50}, {50, 0}, {50, 50}};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(tiled.copy.vertices[std::size_t(v)].uv[0], uv[v][0]);
        EXPECT_EQ(tiled.copy.vertices[std::size_t(v)].uv[1], uv[v][1]);
    }
    EXPECT_EQ(tiled.copy.vertices[4].uv[0], 5.0f);

    // Three vertices get three of the four coordinates.
    const StageAnimMesh& small = *stage_anim_mesh_find(state, 5);
    // The edit stops at the end of a short vertex list instead of writing past it.
    ASSERT_EQ(small.copy.vertices.size(), 3u);
    for (int v = 0; v < 3; ++v) {
        EXPECT_EQ(small.copy.vertices[std::size_t(v)].uv[0], uv[v][0]);
        EXPECT_EQ(small.copy.vertices[std::size_t(v)].uv[1], uv[v][1]);
    }
}

TEST_F(StageAnimMeshesTest, RewritesFollowTicksOnly)
{
    stage_anim_meshes_refresh(state, recording.renderer, 0.0f);
    // The first frame after the build rewrites the scrolling and blinking meshes.
    ASSERT_EQ(recording.record.buffer_updates.size(), 3u);
    EXPECT_EQ(state.refresh, 0);
    // The flag is already cleared, so further frames within the same tick write nothing, whatever
    // their t.
    stage_anim_meshes_refresh(state, recording.renderer, 0.5f);
    stage_anim_meshes_refresh(state, recording.renderer, 1.0f);
    EXPECT_EQ(recording.record.buffer_updates.size(), 3u);

    // Ten ticks raise the same flag ten times, yet the next frame rewrites each mesh once, from 3
    // updates to 6.
    for (int tick = 0; tick < 10; ++tick)
        stage_anim_phases_advance(state);
    stage_anim_meshes_refresh(state, recording.renderer, 0.25f);
    ASSERT_EQ(recording.record.buffer_updates.size(), 6u);
    // The pointer goes into the recorder's own list, so no further refresh may run while it is in
    // use.
    const RecordedBufferUpdate* updates = &recording.record.buffer_updates[3];
    EXPECT_EQ(updates[0].id, stage_anim_mesh_find(state, 1)->mesh);
    EXPECT_EQ(updates[1].id, stage_anim_mesh_find(state, 2)->mesh);
    EXPECT_EQ(updates[2].id, stage_anim_mesh_find(state, 6)->mesh);
    const std::vector<ModelVertex> scroll_one = stage_anim_vertices(updates[0].bytes);
    const std::vector<ModelVertex> scroll_two = stage_anim_vertices(updates[1].bytes);
    const std::vector<ModelVertex> blinking = stage_anim_vertices(updates[2].bytes);
    ASSERT_EQ(scroll_one.size(), 6u);
    for (std::size_t v = 0; v < 6; ++v) {
        // The whole scroll is added to the original v: after ten ticks 0.5 + 0.0025 = 0.5025, and
        // 0.505 for the faster mesh. u is left alone.
        EXPECT_EQ(scroll_one[v].uv[1], 0.5f + state.scroll[0]);
        EXPECT_EQ(scroll_one[v].uv[0], float(v + 1));
        EXPECT_EQ(scroll_two[v].uv[1], 0.5f + state.scroll[1]);
        // Blinking replaces the grey with pure red and puts the blink in alpha, cut to a whole
        // byte: 255 * 0.9 = 229.5 gives 229.
        EXPECT_EQ(blinking[v].colour[0], 255);
        EXPECT_EQ(blinking[v].colour[1], 0);
        EXPECT_EQ(blinking[v].colour[2], 0);
        EXPECT_EQ(blinking[v].colour[3], std::uint8_t(std::trunc(255.0f * state.blink)));
        EXPECT_EQ(blinking[v].uv[1], 0.5f);
    }
    EXPECT_EQ(blinking[0].colour[3], 229); // blink 0.9 after ten ticks
}

} // namespace
