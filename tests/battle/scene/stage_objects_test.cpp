/*
 * Tests the two halves of drawing a stage's moving objects: stage_object_matrices_update runs once
 * a tick, keeps the last state as previous and reads the new one from the stage block, and
 * stage_dynamics_draw then blends the two by a fraction t into draw records. A test sets fields of
 * the stage block, calls update() once or twice and inspects the records from draw(). Blending
 * shows a movement only after two updates, and tests of it rely on that order. Positions and
 * angles in the stage block are 16.16 fixed point, while the results are floats. Most tests park
 * the sky craft in state 5 so that its records do not mix with theirs.
 */
#include "battle/scene/stage_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/scene/stage_dynamics_draw.h"
#include "battle/scene/stage_objects_fixture.h"
#include "battle/scene/support/recording_renderer.h"
#include "model/mat4.h"

namespace {

// 1.0 in the 16.16 fixed point of the stage block.
constexpr std::int32_t kObjectsOne = 65536;
const Mat4 kObjectsIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Prop i turned a quarter about y (x axis to -z) and standing at (i, 2i, 3i) + 0.5.
void objects_place_prop(StageState& stage, int i)
{
    // The quarter turn is not symmetric, so a conversion that swapped rows and columns would be
    // caught, and the added half shows that the fraction bits survive. Prop 2, for example, stands
    // at (2.5, 4.5, 6.5).
    StageProp& prop = stage.props[i];
    prop = StageProp{};
    prop.rotation[0][2] = -kObjectsOne;
    prop.rotation[1][1] = kObjectsOne;
    prop.rotation[2][0] = kObjectsOne;
    for (int a = 0; a < 3; ++a)
        prop.position[a] = (i * (a + 1)) * kObjectsOne + kObjectsOne / 2;
    prop.model = 1110 + i;
}

// The float matrix expected for objects_place_prop(i): rotation[r][c] lands in element 4r + c and
// the position in elements 12 to 14. The two functions have to be changed together.
Mat4 objects_prop_matrix(int i)
{
    Mat4 m = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    for (int a = 0; a < 3; ++a)
        m[std::size_t(12 + a)] = float(i * (a + 1)) + 0.5f;
    return m;
}

// Prop records hold plain float arrays; as a Mat4 they can be compared whole with ==.
Mat4 objects_record_matrix(const float (&values)[16])
{
    Mat4 m;
    std::copy(std::begin(values), std::end(values), m.begin());
    return m;
}

// Transforms a point with the translation taken from elements 12 to 14, which lets a test check
// where a matrix moves a point instead of comparing its elements.
Vec3f objects_apply(const Mat4& m, const Vec3f& p)
{
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

void objects_expect_near(const Vec3f& a, const Vec3f& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class StageObjectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Crates show only while this count is high enough for their index. It is set here so that
        // crate tests need to choose just a state and a kind.
        stage->craft.crates_aboard = 3;
        objects.sky_craft.state = 5; // the sky craft's draws are its own test's
    }

    void update() { stage_object_matrices_update(objects, *stage); }

    std::vector<SceneDrawRecord> draw(float t)
    {
        std::vector<SceneDrawRecord> list;
        // With the eye at the origin, a record's depth is simply the length of its translation.
        camera.eye = {0, 0, 0};
        stage_dynamics_draw(objects, recording.renderer, camera, Vec3f{0, 0, 0}, list, t);
        return list;
    }

    // Has to be declared before objects, whose initializer uses it and which keeps a pointer to
    // it. Selector 2 makes the default stage a day one, without moon or craft light.
    StagePropTables tables = qt_test::stage_fixture_tables();
    StageObjects objects = qt_test::stage_fixture_objects(tables, 2);
    std::unique_ptr<StageState> stage = qt_test::stage_fixture_block();
    qt_test::RecordingRenderer recording;
    SceneCamera camera;
};

TEST_F(StageObjectsTest, PropRecordsFollowTheCount)
{
    for (int i = 0; i < 5; ++i)
        objects_place_prop(*stage, i);
    stage->prop_count = 3;
    update();
    ASSERT_EQ(objects.props.size(), 3u);
    // The second update adds props 3 and 4. The first three did not move, so their previous matrix
    // equals the current one, while the new ones have no earlier tick to copy.
    stage->prop_count = 5;
    update();
    ASSERT_EQ(objects.props.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("prop " + std::to_string(i));
        const PropDrawRecord& record = objects.props[std::size_t(i)];
        EXPECT_EQ(objects_record_matrix(record.current), objects_prop_matrix(i));
        // The two new records blend from the identity during this tick's frames.
        EXPECT_EQ(objects_record_matrix(record.previous), i < 3 ? objects_prop_matrix(i) : kObjectsIdentity);
        EXPECT_EQ(record.model, 1110 + i);
        EXPECT_EQ(record.visible, 1);
    }
    stage->prop_count = 3;
    update();
    EXPECT_EQ(objects.props.size(), 3u);
}

TEST_F(StageObjectsTest, HiddenPropKeepsItsRecordButIsNotDrawn)
{
    for (int i = 0; i < 3; ++i)
        objects_place_prop(*stage, i);
    // The hidden prop's matrix is still brought up to date, so its record stays at index 1 and the
    // props after it keep their places. The draw then skips it, leaving models 1110 and 1112.
    stage->props[1].flags = 0x20 | 0x1;
    stage->prop_count = 3;
    update();
    ASSERT_EQ(objects.props.size(), 3u);
    EXPECT_EQ(objects.props[1].visible, 0);
    EXPECT_EQ(objects_record_matrix(objects.props[1].current), objects_prop_matrix(1));
    const std::vector<SceneDrawRecord> list = draw(0.5f);
    EXPECT_EQ(qt_test::stage_fixture_meshes(list), (std::vector<std::int32_t>{1110, 1112}));
    for (const SceneDrawRecord& record : list) {
        EXPECT_EQ(record.list_kind, 2);
        EXPECT_EQ(record.extra, 0);
        EXPECT_EQ(record.colour, -1);
        EXPECT_EQ(record.texture_override, -1);
        EXPECT_EQ(record.texture_base, qt_test::kFixtureTextureBase);
    }
}

TEST_F(StageObjectsTest, PropsBlendBetweenTheirLastTwoTicks)
{
    objects_place_prop(*stage, 0);
    stage->prop_count = 1;
    update();
    // x goes from 0.5 to 4.5, so a quarter of the way is 1.5. The depth comes from the blended
    // position too: the root of 1.5² + 0.5² + 0.5², about 1.66.
    stage->props[0].position[0] += 4 * kObjectsOne;
    update();
    const std::vector<SceneDrawRecord> list = draw(0.25f);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].transform[12], 0.5f + 1.0f);
    EXPECT_FLOAT_EQ(list[0].depth, std::sqrt(1.5f * 1.5f + 0.25f + 0.25f));
}

TEST_F(StageObjectsTest, SupplyCraftComingBackIsNotBlended)
{
    stage->craft.rotation[0][0] = stage->craft.rotation[1][1] = stage->craft.rotation[2][2] = kObjectsOne;
    stage->craft.frame_position[0] = 10 * kObjectsOne;
    stage->craft.state = 0;
    update();
    // Going from state 0 to a flying state sets previous to current. Blending here would sweep the
    // craft from 10 to 50 across the screen within one tick.
    stage->craft.frame_position[0] = 50 * kObjectsOne;
    stage->craft.state = 3;
    update();
    EXPECT_EQ(objects.craft_previous, objects.craft_current);
    EXPECT_EQ(objects.craft_current[12], 50.0f);
    // The state is unchanged this time, so the ordinary blend from 50 to 52 is back.
    stage->craft.frame_position[0] = 52 * kObjectsOne;
    update();
    EXPECT_EQ(objects.craft_previous[12], 50.0f);
    EXPECT_EQ(objects.craft_current[12], 52.0f);
    EXPECT_EQ(objects.craft_state, 3);
    // The flag overrides the stage's own craft state, which is still 3: the stored state becomes 0
    // and nothing is drawn.
    stage->no_craft = 1;
    update();
    EXPECT_EQ(objects.craft_state, 0);
    EXPECT_TRUE(draw(0.5f).empty());
}

TEST_F(StageObjectsTest, RotorTurnsForwardThroughTheWrap)
{
    stage->craft.rotation[0][0] = stage->craft.rotation[1][1] = stage->craft.rotation[2][2] = kObjectsOne;
    stage->craft.state = 1;
    stage->craft.flight_angle = std::int32_t(6.2 * kObjectsOne);
    update();
    stage->craft.flight_angle = std::int32_t(0.05 * kObjectsOne);
    update();
    // When the angle drops from 6.2 to 0.05, a full turn is taken off the previous value, giving
    // about -0.083. Halfway is then about -0.017; blending the raw angles would give about 3.125,
    // on the far side of the circle.
    const float previous = float(std::int32_t(6.2 * kObjectsOne)) / kObjectsOne - 6.2831855f;
    EXPECT_FLOAT_EQ(objects.rotor_previous, previous);
    const float blended =
        previous + (float(std::int32_t(0.05 * kObjectsOne)) / kObjectsOne - previous) * 0.5f;
    EXPECT_GT(blended, 0.0f - 0.05f); // forward past 0, not back through pi
    const std::vector<SceneDrawRecord> list = draw(0.5f);
    // Body, hatches, rotor: the rotor is last and turned by minus the blend about y.
    ASSERT_EQ(qt_test::stage_fixture_meshes(list), (std::vector<std::int32_t>{1100, 1106, 1108, 1104}));
    Mat4 expected;
    mat4_rotation_y(expected, -blended);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(list[3].transform[std::size_t(i)], expected[std::size_t(i)], 1e-5f) << i;
}

// A craft state with the records it must yield, in drawing order; layers is compared with
// list_kind and flags with extra.
struct CraftDrawCase {
    const char* name;
    std::int32_t selector;
    std::int32_t state;
    std::vector<std::int32_t> meshes;
    std::vector<std::int32_t> layers;
    std::vector<std::int32_t> flags;
};

TEST_F(StageObjectsTest, SupplyCraftDrawsByState)
{
    const CraftDrawCase cases[] = {
        {"gone", 2, 0, {}, {}, {}},
        {"flying by day",
         2,
         1,
         {1100, 1106, 1108, 1104},
         {8, 8, 8, 8},
         {0x3000000, 0x2000000, 0x2000000, 0x2000000}},
        {"flying at night",
         3,
         2,
         {1101, 1107, 1109, 1198, 1105},
         {8, 8, 8, 8, 8},
         {0x3000000, 0x2000000, 0x2000000, 0x2000020, 0x2000000}},
        {"dropping",
         2,
         3,
         {1100, 1106, 1108, 1104},
         {8, 8, 8, 8},
         {0x3000000, 0x2000000, 0x2000000, 0x2000000}},
        {"wrecked", 3, 4, {1103}, {8}, {0x2000000}},
        {"after the run", 2, 6, {}, {}, {}},
        {"held", 2, 7, {}, {}, {}},
    };
    for (const CraftDrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh objects drop the craft state remembered from the previous case. They also bring
        // back the sky craft's default state, which is why 5 is set again.
        objects = qt_test::stage_fixture_objects(tables, c.selector);
        objects.sky_craft.state = 5;
        stage->craft.state = c.state;
        update();
        std::vector<SceneDrawRecord> list = draw(0.0f);
        // The moon comes after the craft at night.
        if (c.selector % 2 != 0 && !list.empty() && list.back().mesh == qt_test::kFixtureGlowMesh)
            list.pop_back();
        EXPECT_EQ(qt_test::stage_fixture_meshes(list), c.meshes);
        std::vector<std::int32_t> layers;
        std::vector<std::int32_t> flags;
        for (const SceneDrawRecord& record : list) {
            layers.push_back(record.list_kind);
            flags.push_back(record.extra);
        }
        EXPECT_EQ(layers, c.layers);
        EXPECT_EQ(flags, c.flags);
    }
}

TEST_F(StageObjectsTest, HatchesTurnAboutTheirHingesWhileDropping)
{
    objects.sky_craft.state = 5;
    stage->craft.rotation[0][0] = stage->craft.rotation[1][1] = stage->craft.rotation[2][2] = kObjectsOne;
    stage->craft.state = 3;
    stage->craft.hatch_angle = 0;
    update();
    // Halfway between 0 and 0.5 the hatches stand at 0.25. The craft sits unrotated at the origin,
    // so the records hold nothing but the hinge turn.
    stage->craft.hatch_angle = std::int32_t(0.5 * kObjectsOne);
    update();
    const std::vector<SceneDrawRecord> list = draw(0.5f);
    ASSERT_EQ(list.size(), 4u);
    const float a = 0.25f;
    const Vec3f hinge_a{-0.735223f, 0.163461f, 2.73584f};
    const Vec3f hinge_b{0.735223f, 0.163461f, -2.73584f};
    // A point on the hinge must stay put, and a point one unit along x from it must swing about z,
    // by -0.25 for the first hatch and by +0.25 for the second.
    objects_expect_near(objects_apply(list[1].transform, hinge_a), hinge_a);
    objects_expect_near(objects_apply(list[1].transform, {hinge_a.x + 1, hinge_a.y, hinge_a.z}),
                        {hinge_a.x + std::cos(-a), hinge_a.y + std::sin(-a), hinge_a.z});
    objects_expect_near(objects_apply(list[2].transform, hinge_b), hinge_b);
    objects_expect_near(objects_apply(list[2].transform, {hinge_b.x + 1, hinge_b.y, hinge_b.z}),
                        {hinge_b.x + std::cos(a), hinge_b.y + std::sin(a), hinge_b.z});
    // Other states keep the hatches shut.
    stage->craft.state = 1;
    update();
    const std::vector<SceneDrawRecord> shut = draw(0.5f);
    ASSERT_EQ(shut.size(), 4u);
    objects_expect_near(objects_apply(shut[1].transform, {1, 2, 3}), {1, 2, 3});
}

TEST_F(StageObjectsTest, SupplyLightPulsesAtNightOnly)
{
    stage->craft.state = 1;
    update();
    EXPECT_EQ(objects.craft_light, 0.0f);

    objects = qt_test::stage_fixture_objects(tables, 3);
    objects.sky_craft.state = 5;
    // The value falls by 0.07 a tick and is lifted by 3.5 once within these ticks: 36 steps make
    // -2.52, which becomes 0.98.
    for (int tick = 1; tick <= 36; ++tick) {
        update();
        if (tick == 1) {
            EXPECT_FLOAT_EQ(objects.craft_light, -0.07f);
        }
    }
    EXPECT_NEAR(objects.craft_light, 36 * -0.07f + 3.5f, 1e-4f);
    std::vector<SceneDrawRecord> list = draw(0.0f);
    ASSERT_EQ(list.size(), 6u); // craft, light, rotor, moon
    // The brightness is repeated in three colour bytes as a grey: 0.98 gives 249, so the colour is
    // 0xF9F9F9.
    const std::int32_t g = std::int32_t(255.0f * objects.craft_light);
    EXPECT_EQ(list[3].mesh, 1198);
    EXPECT_EQ(list[3].colour, g | g << 8 | g << 16);
    // The states without a craft hold the light still.
    for (const std::int32_t state : {0, 4, 6, 7}) {
        stage->craft.state = state;
        const float before = objects.craft_light;
        update();
        EXPECT_EQ(objects.craft_light, before) << state;
    }
    stage->craft.state = 1;
    // Part of the cycle lies below zero. The brightness must be held at 0 there, since a negative
    // number shifted into the colour bytes would give a wrong colour.
    objects.craft_light = -1.0f;
    update();
    list = draw(0.0f);
    EXPECT_EQ(list[3].colour, 0);
}

struct CrateCase {
    std::int32_t count;
    std::int32_t state;
    bool drawn;
};

TEST_F(StageObjectsTest, CrateTwoNeedsACountOfTwoAndAShowingState)
{
    // A count of 2 is enough for the crate at index 2 and a count of 1 is not. With enough crates,
    // states 1, 2, 3 and 5 show it, while 0 and 4 do not.
    const CrateCase cases[] = {{3, 1, true},  {2, 1, true}, {1, 1, false}, {2, 0, false},
                               {2, 4, false}, {2, 2, true}, {2, 5, true},  {2, 3, true}};
    objects.sky_craft.state = 5;
    for (const CrateCase& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + " state " + std::to_string(c.state));
        stage->craft.crates_aboard = c.count;
        stage->crates[2].state = c.state;
        stage->crates[2].kind = 1;
        update();
        EXPECT_EQ(objects.crate_active[2], c.drawn ? 1 : 0);
        // A crate that shows gives two records, itself and its glow.
        EXPECT_EQ(draw(0.0f).size(), c.drawn ? 2u : 0u);
    }
}

TEST_F(StageObjectsTest, CrateBlendsOnlyOnceActive)
{
    stage->crates[0].state = 0;
    stage->crates[0].position[1] = 100 * kObjectsOne;
    update();
    // The crate was inactive at height 100, so its first active tick starts with previous at 90 as
    // well; otherwise it would seem to drop in from the old place. The next move, to 80, blends
    // normally.
    stage->crates[0].state = 1;
    stage->crates[0].position[1] = 90 * kObjectsOne;
    update();
    EXPECT_EQ(objects.crate_previous[0][1], 90.0f);
    stage->crates[0].position[1] = 80 * kObjectsOne;
    update();
    EXPECT_EQ(objects.crate_previous[0][1], 90.0f);
    EXPECT_EQ(objects.crate_current[0][1], 80.0f);
}

// The model is 1150 + 2 * kind, plus 1 at night: kind 3 with selector 3 gives 1157. The cases are
// the first and last kinds of three colour groups, 0 to 3, 4 to 6 and 7 to 9.
struct GlowCase {
    std::int32_t kind;
    std::int32_t selector;
    std::int32_t model;
    std::uint32_t colour;
};

TEST_F(StageObjectsTest, CratesAndTheirGlows)
{
    const GlowCase cases[] = {{0, 2, 1150, 0x607070D0u}, {3, 3, 1157, 0x607070D0u},
                              {4, 2, 1158, 0x60A0A0A0u}, {6, 2, 1162, 0x60A0A0A0u},
                              {7, 2, 1164, 0x6070D070u}, {9, 3, 1169, 0x6070D070u}};
    for (const GlowCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        objects = qt_test::stage_fixture_objects(tables, c.selector);
        objects.sky_craft.state = 5;
        stage->crates[0].state = 2;
        stage->crates[0].kind = c.kind;
        // At the peak of the sine the alpha byte reaches its maximum of 96, the 0x60 at the top of
        // the expected colours.
        stage->crates[0].spin = std::int32_t(1.5707964 * kObjectsOne); // |sin| = 1
        for (int a = 0; a < 3; ++a)
            stage->crates[0].position[a] = 0;
        stage->crates[0].position[2] = 10 * kObjectsOne;
        update();
        const std::vector<SceneDrawRecord> list = draw(0.0f);
        ASSERT_GE(list.size(), 2u);
        EXPECT_EQ(list[0].mesh, c.model);
        EXPECT_EQ(list[0].list_kind, 2);
        EXPECT_EQ(list[0].extra, 0);
        const Mat4 crate = {2.5f, 0, 0, 0, 0, 2.5f, 0, 0, 0, 0, 2.5f, 0, 0, 0, 10, 1};
        EXPECT_EQ(list[0].transform, crate);
        const SceneDrawRecord& glow = list[1];
        EXPECT_EQ(glow.mesh, qt_test::kFixtureGlowMesh);
        EXPECT_EQ(glow.list_kind, 9);
        EXPECT_EQ(glow.extra, 0x8020);
        EXPECT_EQ(glow.texture_base, 319);
        EXPECT_EQ(std::uint32_t(glow.colour), c.colour);
        // Facing the eye at the origin, 1.8 nearer than the crate, 3.7 across.
        const Mat4 facing = {-3.7f, 0, 0, 0, 0, 3.7f, 0, 0, 0, 0, -3.7f, 0, 0, 0, 8.2f, 1};
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(glow.transform[std::size_t(i)], facing[std::size_t(i)], 1e-5f) << i;
    }
}

TEST_F(StageObjectsTest, GlowFadesWithTheBlinkPhase)
{
    objects.sky_craft.state = 5;
    stage->crates[1].state = 1;
    stage->crates[1].kind = 5;
    stage->crates[1].spin = std::int32_t(0.5 * kObjectsOne);
    update();
    const std::vector<SceneDrawRecord> list = draw(0.0f);
    ASSERT_EQ(list.size(), 2u);
    // The alpha follows the absolute sine of the spin: sin(0.5) is about 0.479, times 96 is 46.02,
    // cut to 46. The colour below it does not fade.
    const auto alpha =
        std::uint32_t(std::fabs(std::sin(float(std::int32_t(0.5 * kObjectsOne)) / kObjectsOne)) * 96.0f);
    EXPECT_EQ(alpha, 46u);
    EXPECT_EQ(std::uint32_t(list[1].colour), 0xA0A0A0u + (alpha << 24));
}

TEST_F(StageObjectsTest, DamagedCrateKindIsSkippedAndReportedOnce)
{
    objects.sky_craft.state = 5;
    // Kind 12 would index past the twenty crate models and -1 before them. warned is cleared for
    // each kind because it holds back repeats: two draws print one line.
    for (const std::int32_t kind : {12, -1}) {
        objects.warned = 0;
        stage->crates[0].state = 2;
        stage->crates[0].kind = kind;
        update();
        testing::internal::CaptureStderr();
        const std::vector<SceneDrawRecord> first = draw(0.0f);
        const std::vector<SceneDrawRecord> second = draw(0.5f);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "stage objects: crate kind " + std::to_string(kind) + " names nothing; not drawn\n");
        // Only its glow is drawn.
        EXPECT_EQ(qt_test::stage_fixture_meshes(first),
                  (std::vector<std::int32_t>{qt_test::kFixtureGlowMesh}));
        EXPECT_EQ(second.size(), 1u);
    }
}

// The texture is 500 plus the day modulo 30, with negative days wrapping upwards: 31 gives 501, 60
// gives 500 and -1 gives 529.
struct MoonCase {
    std::int32_t selector;
    std::int32_t day;
    std::int32_t texture;
};

TEST_F(StageObjectsTest, MoonAtNightByDay)
{
    const MoonCase cases[] = {{1, 0, 500}, {3, 31, 501}, {5, 29, 529}, {7, 60, 500}, {7, -1, 529}};
    for (const MoonCase& c : cases) {
        SCOPED_TRACE("selector " + std::to_string(c.selector) + " day " + std::to_string(c.day));
        objects = qt_test::stage_fixture_objects(tables, c.selector);
        objects.day = c.day;
        objects.sky_craft.state = 5;
        update();
        const std::vector<SceneDrawRecord> list = draw(0.0f);
        ASSERT_EQ(list.size(), 1u);
        const SceneDrawRecord& moon = list[0];
        EXPECT_EQ(moon.mesh, qt_test::kFixtureGlowMesh);
        EXPECT_EQ(moon.texture_base, c.texture);
        EXPECT_EQ(moon.list_kind, 9);
        EXPECT_EQ(moon.extra, 0x2008020);
        EXPECT_EQ(moon.colour, -1);
        // Day and night selectors come in pairs, so half the selector picks the moon's point:
        // selector 5 gives point 2, at x = 200.
        const float x = float(100 * (c.selector / 2));
        EXPECT_EQ(moon.transform[12], x);
        EXPECT_EQ(moon.transform[13], 300.0f);
        EXPECT_EQ(moon.transform[14], 900.0f);
        // The moon is turned to face the eye, so its width is spread over the x and z parts of its
        // first axis; their length is the 80 units across, whatever the turn.
        const float across =
            std::sqrt(moon.transform[0] * moon.transform[0] + moon.transform[2] * moon.transform[2]);
        EXPECT_NEAR(across, 80.0f, 1e-3f);
    }
    // By day: no moon.
    objects = qt_test::stage_fixture_objects(tables, 4);
    objects.sky_craft.state = 5;
    update();
    EXPECT_TRUE(draw(0.0f).empty());
}

TEST_F(StageObjectsTest, QuietBlockStopsTheSkyCraft)
{
    objects.sky_craft.state = 0;
    objects.sky_craft.t = 0.5f;
    // While no_scatter is set the sky craft's t stands still; once it is cleared, a tick adds
    // 0.0015.
    stage->no_scatter = 1;
    update();
    EXPECT_EQ(objects.sky_craft.t, 0.5f);
    stage->no_scatter = 0;
    update();
    EXPECT_FLOAT_EQ(objects.sky_craft.t, 0.5015f);
    // Without the tables of a stage load nothing moves it.
    objects.tables = nullptr;
    update();
    EXPECT_FLOAT_EQ(objects.sky_craft.t, 0.5015f);
}

TEST_F(StageObjectsTest, ObjectDrawOverridesMeshTextureAndColour)
{
    std::vector<SceneDrawRecord> list;
    Mat4 at;
    mat4_translation(at, 3, 4, 0);
    camera.eye = {0, 0, 0};
    // -1 for mesh, texture and colour keeps the object's own mesh and puts no override in the
    // record. The translation (3, 4, 0) gives a depth of 5.
    stage_object_draw(objects, 1120, at, 8, 0x20, camera, list, -1, -1, -1);
    stage_object_draw(objects, 1121, at, 9, 0, camera, list, 42, 7, 0x11223344);
    // Number 999 is not mapped, so the call adds no record, even though it names a mesh of its
    // own.
    stage_object_draw(objects, 999, at, 9, 0, camera, list, 42, 7, 0x11223344);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].mesh, 1120);
    EXPECT_EQ(list[0].texture_override, -1);
    EXPECT_EQ(list[0].colour, -1);
    EXPECT_EQ(list[0].list_kind, 8);
    EXPECT_EQ(list[0].extra, 0x20);
    EXPECT_FLOAT_EQ(list[0].depth, 5.0f);
    EXPECT_EQ(list[1].mesh, 42);
    EXPECT_EQ(list[1].texture_override, 7);
    EXPECT_EQ(list[1].colour, 0x11223344);
    // The record points at the object inside the loaded set, so the sets must stay in place for as
    // long as the list is used.
    EXPECT_EQ(std::get<const ModelObject*>(list[1].item), &objects.sets[0].set.objects[21]);
}

} // namespace
