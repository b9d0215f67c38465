/*
 * Runs sky_craft_draw over the stage fixture and checks what a frame leaves behind: the ordered
 * list of draw records and the buffer rewrites the recording renderer collects. A test calls use()
 * first to build the objects and set the craft's fields, changes the ones it is about, then calls
 * draw(t), which blends the previous and current tick. The record list starts empty on each draw,
 * while the recorded rewrites pile up for the whole test. The craft's refresh flag decides about
 * the rewrites: a draw that finds it set rewrites the screen meshes and clears it.
 */
#include "battle/scene/sky_craft_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "battle/scene/stage_objects_fixture.h"
#include "battle/scene/support/recording_renderer.h"
#include "render/renderer_meshes.h"

namespace {

// Five different values, so that a wrong index into the screen textures shows up in the records.
constexpr std::int32_t kSkyDrawScreenTexture[5] = {31, 32, 33, 34, 35};

class SkyCraftDrawTest : public ::testing::Test {
protected:
    // Fills the craft's fields by hand instead of through sky_craft_init, so the expected numbers
    // follow from the values here. It replaces objects as a whole, so a test must make its own
    // changes after this call.
    void use(std::int32_t selector)
    {
        objects = qt_test::stage_fixture_objects(tables, selector);
        // The zero bytes are filler, because the tests use only the ids that the renderer hands
        // back.
        const std::uint8_t bytes[36 * 4] = {};
        for (int i = 0; i < 2; ++i)
            objects.screen_meshes[i] = renderer_create_mesh(recording.renderer, bytes, {});
        // The size comes from the destination, so the source array must hold at least as many
        // bytes.
        std::memcpy(objects.screen_textures, kSkyDrawScreenTexture, sizeof objects.screen_textures);
        SkyCraft& craft = objects.sky_craft;
        craft.light = 0.5f;
        craft.screen_on = 1;
        craft.screen_texture = 1;
        craft.screen_scroll = 0.25f;
        craft.refresh = 1;
    }

    std::vector<SceneDrawRecord> draw(float t)
    {
        std::vector<SceneDrawRecord> list;
        sky_craft_draw(objects, recording.renderer, camera, list, t);
        return list;
    }

    StagePropTables tables = qt_test::stage_fixture_tables();
    StageObjects objects;
    qt_test::RecordingRenderer recording;
    SceneCamera camera;
};

// One expected record. Some names differ from SceneDrawRecord: layer is checked against list_kind,
// flags against extra and texture against texture_override, which is -1 in the rows that carry no
// screen picture.
struct SkyDrawRow {
    std::int32_t mesh;
    std::int32_t layer;
    std::int32_t flags;
    std::int32_t texture;
    std::int32_t colour;
};

void sky_draw_expect_rows(const std::vector<SceneDrawRecord>& list, const std::vector<SkyDrawRow>& rows)
{
    // ASSERT leaves only this helper, not the calling test. It has to come before the loop, which
    // would index past the end of a shorter list.
    ASSERT_EQ(list.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(list[i].mesh, rows[i].mesh);
        EXPECT_EQ(list[i].list_kind, rows[i].layer);
        EXPECT_EQ(list[i].extra, rows[i].flags);
        EXPECT_EQ(list[i].texture_override, rows[i].texture);
        EXPECT_EQ(list[i].colour, rows[i].colour);
    }
}

TEST_F(SkyCraftDrawTest, DayTable)
{
    use(2);
    // The light is cut to a whole byte: 0.5 * 255 = 127.5 gives 0x7F. In this table and the night
    // one, the rows with this colour are exactly those with flag 0x20.
    const std::int32_t c = 0x7FFFFFFF; // 0xFFFFFF with the light's 127 on top
    const std::int32_t a = objects.screen_meshes[0];
    const std::int32_t b = objects.screen_meshes[1];
    // Order counts as well as content, because rows are compared index by index. Both screens
    // carry 32, the entry at screen_texture 1.
    sky_draw_expect_rows(draw(0.0f), {
                                         {1214, 2, 0x2000000, -1, -1},
                                         {1224, 2, 0x2000020, -1, c},
                                         {1216, 2, 0x2000000, -1, -1},
                                         {1219, 8, 0x2000020, -1, c},
                                         {a, 8, 0x2000000, 32, -1},
                                         {1217, 2, 0x2000000, -1, -1},
                                         {1220, 2, 0x2000000, -1, -1},
                                         {1223, 8, 0x2000020, -1, c},
                                         {b, 8, 0x2000000, 32, -1},
                                         {1221, 8, 0x2000000, -1, -1},
                                         {1215, 9, 0, -1, -1},
                                     });
}

TEST_F(SkyCraftDrawTest, NightTableWithTheScreensOff)
{
    use(5);
    objects.sky_craft.screen_on = 0;
    objects.sky_craft.light = -0.25f;
    // A light below zero gives a top byte of 0; it does not wrap round to a large one.
    const std::int32_t c = 0xFFFFFF;
    const std::int32_t a = objects.screen_meshes[0];
    const std::int32_t b = objects.screen_meshes[1];
    // With the screens off, their two rows stay in the list but lose the texture, 32 becoming -1,
    // and gain flag 0x80000.
    sky_draw_expect_rows(draw(0.0f), {
                                         {1229, 2, 0x2000000, -1, -1},
                                         {1239, 2, 0x2000020, -1, c},
                                         {1231, 2, 0x2000000, -1, -1},
                                         {1234, 8, 0x2000020, -1, c},
                                         {a, 8, 0x2080000, -1, -1},
                                         {1235, 2, 0x2000000, -1, -1},
                                         {1238, 8, 0x2000020, -1, c},
                                         {b, 8, 0x2080000, -1, -1},
                                         {1225, 8, 0, -1, -1},
                                         {1226, 8, 0, -1, -1},
                                         {1227, 8, 0x2000000, -1, -1},
                                         {1228, 8, 0x2000000, -1, -1},
                                         {1230, 9, 0, -1, -1},
                                         {1232, 8, 0x2000000, -1, -1},
                                     });
}

TEST_F(SkyCraftDrawTest, OffDrawsNothing)
{
    use(2);
    // State 5 suppresses all output. use() left refresh at 1, so the empty update list shows that
    // the screens are not rewritten either.
    objects.sky_craft.state = 5;
    EXPECT_TRUE(draw(0.5f).empty());
    EXPECT_TRUE(recording.record.buffer_updates.empty());
}

TEST_F(SkyCraftDrawTest, WingsTurnAboutTheirHingesByTheBlendedTilt)
{
    use(2);
    objects.sky_craft.previous_tilt = 0.1f;
    objects.sky_craft.tilt = 0.3f;
    const std::vector<SceneDrawRecord> list = draw(0.5f);
    ASSERT_EQ(list.size(), 11u);
    // Halfway between the two tilts: 0.1 + 0.5 * (0.3 - 0.1) = 0.2 radians.
    const float w = 0.2f;
    // The matrices are column-major with the translation in elements 12 to 14. The point has z =
    // 0, and the checks read just x and y of the result.
    const auto apply = [](const Mat4& m, float x, float y) {
        return std::array<float, 3>{m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13], m[14]};
    };
    // 1216 on the right wing: the hinge at x 40.2 stays, a point one further turns by -w.
    const Mat4& right = list[2].transform;
    EXPECT_NEAR(apply(right, 40.2f, 0)[0], 40.2f, 1e-4f);
    // One unit out from the hinge, the point lands at x = 40.2 + cos(0.2) = 41.180 and y =
    // -sin(0.2) = -0.199.
    EXPECT_NEAR(apply(right, 41.2f, 0)[0], 40.2f + std::cos(-w), 1e-4f);
    EXPECT_NEAR(apply(right, 41.2f, 0)[1], std::sin(-w), 1e-4f);
    // 1220 on the left wing, hinged at -40.2, turns by +w.
    const Mat4& left = list[6].transform;
    EXPECT_NEAR(apply(left, -40.2f, 0)[0], -40.2f, 1e-4f);
    EXPECT_NEAR(apply(left, -39.2f, 0)[1], std::sin(w), 1e-4f);
}

TEST_F(SkyCraftDrawTest, PropellersStandAtTheirPointsAndTurn)
{
    use(1);
    objects.sky_craft.previous_propeller = 1.0f;
    objects.sky_craft.propeller = 2.0f;
    Mat4 at;
    // Current and previous get the same translation, so blending at any t leaves the craft at (5,
    // 6, 7) and only the propeller angle changes.
    mat4_translation(at, 5, 6, 7);
    objects.sky_craft.current = at;
    objects.sky_craft.previous = at;
    const std::vector<SceneDrawRecord> list = draw(0.25f);
    ASSERT_EQ(list.size(), 14u);
    const float points[4][3] = {
        {3.06f, -9.16f, -13.33f}, {-2.67f, -9.16f, 3.96f}, {3.24f, -9.16f, 20.97f}, {-4.54f, -9.16f, 38.55f}};
    for (int i = 0; i < 4; ++i) {
        // The propellers are records 8 to 11. Each sits at the craft's position plus its own
        // point, so the first is at x = 5 + 3.06 = 8.06.
        const Mat4& m = list[std::size_t(8 + i)].transform;
        EXPECT_NEAR(m[12], 5 + points[i][0], 1e-4f);
        EXPECT_NEAR(m[13], 6 + points[i][1], 1e-4f);
        EXPECT_NEAR(m[14], 7 + points[i][2], 1e-4f);
        // The blended angle is 1 + 0.25 * (2 - 1) = 1.25 about the y axis. The absolute value on
        // the next check leaves the direction of the turn open.
        EXPECT_NEAR(m[0], std::cos(1.25f), 1e-5f);
        EXPECT_NEAR(std::fabs(m[2]), std::sin(1.25f), 1e-5f);
    }
}

TEST_F(SkyCraftDrawTest, ScreensRewrittenOncePerTick)
{
    use(2);
    // Screen B has three vertices: rewritten unchanged.
    objects.sets[0].set.objects[std::size_t(1222 - qt_test::kFixtureFirst)].vertices.resize(3);
    draw(0.0f);
    EXPECT_EQ(objects.sky_craft.refresh, 0);
    // Screen A is written before screen B, an order the loop further down relies on.
    ASSERT_EQ(recording.record.buffer_updates.size(), 2u);
    const RecordedBufferUpdate& a = recording.record.buffer_updates[0];
    EXPECT_EQ(a.id, objects.screen_meshes[0]);
    ASSERT_EQ(a.bytes.size(), 4u * sizeof(ModelVertex));
    ModelVertex v[4];
    std::memcpy(v, a.bytes.data(), sizeof v);
    // The lit screen shows a strip a tenth of the picture wide that starts at the scroll: u runs
    // from 0.25 to 0.25 + 0.1 = 0.35, and v covers the full height.
    const float expected[4][2] = {{0.25f, 0}, {0.25f, 1}, {0.35f, 0}, {0.35f, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].uv[0], expected[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].uv[1], expected[i][1]) << i;
    }
    const RecordedBufferUpdate& b = recording.record.buffer_updates[1];
    EXPECT_EQ(b.id, objects.screen_meshes[1]);
    ASSERT_EQ(b.bytes.size(), 3u * sizeof(ModelVertex));
    // The bytewise compare covers the whole vertex, so any edit to the three-vertex mesh would
    // show.
    const ModelVertex zero{};
    ModelVertex w[3];
    std::memcpy(w, b.bytes.data(), sizeof w);
    for (const ModelVertex& vertex : w)
        EXPECT_EQ(std::memcmp(&vertex, &zero, sizeof zero), 0);

    // No tick, no rewrite.
    draw(0.5f);
    EXPECT_EQ(recording.record.buffer_updates.size(), 2u);

    // The last two textures and a dark screen show the whole picture.
    for (const auto& [on, texture] : {std::pair{1, 3}, std::pair{1, 4}, std::pair{0, 1}}) {
        objects.sky_craft.screen_on = std::uint8_t(on);
        objects.sky_craft.screen_texture = texture;
        // The draw before this one cleared the flag. Left at 0, nothing new would be recorded and
        // the checks would read an older rewrite.
        objects.sky_craft.refresh = 1;
        draw(0.0f);
        ModelVertex u[4];
        // Each refreshed draw adds two updates, A then B, so the second to last belongs to screen
        // A.
        std::memcpy(u,
                    recording.record.buffer_updates[recording.record.buffer_updates.size() - 2].bytes.data(),
                    sizeof u);
        EXPECT_EQ(u[0].uv[0], 0.0f);
        EXPECT_EQ(u[2].uv[0], 1.0f);
    }
}

TEST_F(SkyCraftDrawTest, MissingScreensAreNotRewritten)
{
    use(2);
    // With -1 as its id the screen has no mesh of its own, so there is no buffer to rewrite.
    objects.screen_meshes[0] = -1;
    objects.objects.erase(1222);
    const std::vector<SceneDrawRecord> list = draw(0.0f);
    EXPECT_TRUE(recording.record.buffer_updates.empty());
    // The request is dropped although nothing was written, so it does not stay pending into later
    // frames.
    EXPECT_EQ(objects.sky_craft.refresh, 0);
    // Screen A falls back to its shared mesh; screen B is not drawn.
    EXPECT_EQ(list.size(), 10u);
    EXPECT_EQ(list[4].mesh, 1218);
}

} // namespace
