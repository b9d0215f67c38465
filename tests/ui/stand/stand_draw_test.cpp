/*
 * Draws a ModelStand whose scene steps are replaced by recording lambdas, and checks which poses,
 * items and passes come out. A whole machine goes through pose and items into the first build,
 * pass 4. Spread machines and single parts skip the pose and go into a second build, which is made
 * only when there are such parts. World matrices are compared with constants from the included
 * file. Some tests call model_stand_draw_parts directly on one StandDrawItem, without the passes
 * around it.
 */
#include "ui/stand/stand_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "battle/scene/support/scene_packs.h"
#include "ui/stand/stand_load.h"
#include "ui/stand/support/stand_fixture.h"

namespace {

#include "ui/stand/stand_draw_expected.inc"

// The scene's drawing steps recorded. The records-to-items step adds one marker item for
// a whole machine's nodes (every other call: the nodes, then its overlay parts), so the
// angle given to them shows.
struct StandDrawRecorder {
    struct Pose {
        const SceneFighter* machine;
        std::int32_t clip;
        Mat4 world;
        float time;
    };
    // Items and view arrive by reference and are kept by value, so the tests can read them after
    // the draw has returned.
    struct Build {
        std::int32_t pass;
        std::vector<DrawItem> items;
        StandView view;
    };
    std::vector<Pose> poses;
    std::vector<Build> builds;
    int item_calls = 0;

    // The lambdas hold this recorder's address, so it must stay in place for as long as the stand
    // may draw. The pose buffer is left unfilled, as no step here reads it.
    void install(ModelStand& stand)
    {
        stand.scene.pose = [this](const SceneFighter& machine, std::int32_t clip, const Mat4& world,
                                  float time, PoseBuffer&) {
            poses.push_back({&machine, clip, world, time});
        };
        stand.scene.items = [this](const std::vector<SceneDrawRecord>&, const Mat4&,
                                   std::vector<DrawItem>& out) {
            // Counts over the whole test: calls 0, 2 and 4 are nodes and add a marker, calls 1, 3
            // and 5 are overlays and add none. This holds only while a whole machine makes exactly
            // two calls, so that one machine gives one item.
            if (item_calls++ % 2 == 0)
                out.emplace_back().bucket = 4;
        };
        stand.scene.build = [this](const StandView& view, const std::vector<DrawItem>& items, Ui&) {
            builds.push_back({view.pass, items, view});
        };
    }
};

// A machine whose listed parts each hold one tiny object, mesh 100 + part, paint 77.
std::unique_ptr<SceneFighter> stand_draw_machine(std::vector<int> parts)
{
    auto machine = std::make_unique<SceneFighter>();
    for (const int k : parts) {
        machine->part_sets[std::size_t(k)] = qt_test::tiny_model_set(k, {{""}});
        // The mesh number alone tells a test which part was drawn: 105 is part 5.
        machine->part_meshes[std::size_t(k)].mesh_ids = {100 + k};
        machine->part_present[std::size_t(k)] = 1;
    }
    machine->paint_texture = 77;
    return machine;
}

void stand_draw_expect_matrix(const Mat4& got, const Mat4& want)
{
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(got[i], want[i], 2e-5f) << "element " << i;
}

class StandDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(f.start(1, error)) << error;
        recorder.install(f.stand);
        // Has to follow start, which fills the places from the tables. The camera and light of
        // place 1 still come from the fixture.
        f.stand.places[1] = {1.0f, 2.0f, 3.0f, 0.0f, 0.0f};
    }

    qt_test::StandFixture f;
    StandDrawRecorder recorder;
};

TEST_F(StandDrawTest, AWholeMachineIsMovedThenTurnedAndPosedByTheUpdateCount)
{
    auto machine = stand_draw_machine({0, 1});
    f.stand.machine = machine.get();
    f.stand.machine_pos = {1.0f, 2.0f, 3.0f};
    f.stand.machine_yaw = 0.5f;
    // Past one full round of the clip, so the time has to wrap.
    f.stand.update_count = 50;
    model_stand_draw(f.ui, f.stand);

    ASSERT_EQ(recorder.poses.size(), 1u);
    EXPECT_EQ(recorder.poses[0].machine, machine.get());
    EXPECT_EQ(recorder.poses[0].clip, 28);
    EXPECT_EQ(recorder.poses[0].time, 6.0f) << "50 mod 44";
    stand_draw_expect_matrix(recorder.poses[0].world, kStandExpectedWhole);
    ASSERT_EQ(recorder.builds.size(), 1u) << "no part list: no second pass";
    const StandDrawRecorder::Build& build = recorder.builds[0];
    EXPECT_EQ(build.pass, 4);
    ASSERT_EQ(build.items.size(), 1u);
    // The marker gets half a turn less the yaw, pi - 0.5 or about 2.64.
    EXPECT_FLOAT_EQ(build.items[0].heading, std::numbers::pi_v<float> - 0.5f);
    EXPECT_EQ(build.view.camera.eye, (Vec3f{0.0f, 2.0f, 12.0f}));
    EXPECT_EQ(build.view.textures, &f.stand.textures);
    // Place 1's light (2, 4, 4) normalised, z negated.
    EXPECT_FLOAT_EQ(build.view.light.direction[0], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(build.view.light.direction[1], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(build.view.light.direction[2], -2.0f / 3.0f);
    EXPECT_EQ(build.view.light.colours[1], (std::array<float, 4>{0.25f, 0.25f, 0.25f, 1.0f}));
    // Every lamp slot holds the same filler and the count below is 0, so the stand is lit without
    // lamps.
    for (const std::array<float, 5>& lamp : build.view.light.lamps)
        EXPECT_EQ(lamp, (std::array<float, 5>{0.0f, -1000.0f, 0.0f, 0.0f, 0.01f}));
    EXPECT_EQ(build.view.light.count, 0);
    EXPECT_TRUE(f.ui.model_shown);
}

TEST_F(StandDrawTest, ASpreadMachineDrawsItsMaskedPartsMirroredWithThePaint)
{
    auto machine = stand_draw_machine({0, 1});
    f.stand.machine = machine.get();
    f.stand.machine_as_parts = true;
    f.stand.part_mask = {true, true, true, false, false, false}; // arm A masked but missing: skipped
    f.stand.machine_pos = {1.0f, 2.0f, 3.0f};
    f.stand.machine_yaw = 0.5f;
    model_stand_draw(f.ui, f.stand);

    EXPECT_TRUE(recorder.poses.empty());
    ASSERT_EQ(recorder.builds.size(), 2u);
    // The first build is made even when its list is empty, and the parts follow in the second.
    EXPECT_EQ(recorder.builds[0].pass, 4);
    EXPECT_TRUE(recorder.builds[0].items.empty());
    EXPECT_EQ(recorder.builds[1].pass, 2);
    const std::vector<DrawItem>& items = recorder.builds[1].items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].mesh, 100);
    EXPECT_EQ(items[1].mesh, 101);
    for (const DrawItem& item : items) {
        EXPECT_EQ(item.bucket, 2);
        EXPECT_EQ(item.draw_flags, 0x18040000u);
        EXPECT_EQ(item.texture_override, 77);
    }
    stand_draw_expect_matrix(items[1].world, kStandExpectedSpreadLeg);
}

TEST_F(StandDrawTest, ASpreadItemWithAnEmptyMaskDrawsNothing)
{
    auto machine = stand_draw_machine({0, 1});
    StandDrawItem item;
    item.machine = machine.get();
    // The default mask has no part set, so being a spread item is not enough to draw anything.
    item.spread = 6;
    std::vector<DrawItem> list;
    model_stand_draw_parts(f.stand, item, list);
    EXPECT_TRUE(list.empty());
    item.mask[1] = true;
    model_stand_draw_parts(f.stand, item, list);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(StandDrawTest, ASinglePartHidesTheMainMachineAndComesBeforeTheSlots)
{
    auto main = stand_draw_machine({0, 1});
    auto single = stand_draw_machine({2, 5}); // arm A and back B: back B is picked first
    auto slot = stand_draw_machine({0, 1});
    // Three machines compete: main is set but hidden by the single one, slot 3 is shown, and slot
    // 4 has a machine but was never shown. Slot 3 is the one left to pose.
    f.stand.machine = main.get();
    f.stand.single_machine = single.get();
    f.stand.single_fit_row = 2;
    f.stand.single_grow = 6;
    f.stand.single_yaw = 0.5f;
    f.stand.slots[3].machine = slot.get();
    f.stand.slots[3].shown = true;
    f.stand.slots[3].pos = {4.0f, 0.0f, 1.0f};
    f.stand.slots[4].machine = main.get(); // not shown
    model_stand_draw(f.ui, f.stand);

    ASSERT_EQ(recorder.poses.size(), 1u) << "the slot alone is posed";
    EXPECT_EQ(recorder.poses[0].machine, slot.get());
    ASSERT_EQ(recorder.builds.size(), 2u);
    // The single part needs no pose, so it lands in the second build, while the slot's nodes are
    // in the first.
    ASSERT_EQ(recorder.builds[1].items.size(), 1u);
    const DrawItem& part = recorder.builds[1].items[0];
    EXPECT_EQ(part.mesh, 105);
    stand_draw_expect_matrix(part.world, kStandExpectedSingle);
}

TEST_F(StandDrawTest, AFitRowAtTheRowCountDrawsNothing)
{
    auto machine = stand_draw_machine({0});
    StandDrawItem item;
    item.machine = machine.get();
    // Rows run from 0 to the size less one, so the size itself is the first value out of range.
    item.fit_row = std::int32_t(f.stand.part_places.size());
    std::vector<DrawItem> list;
    model_stand_draw_parts(f.stand, item, list);
    EXPECT_TRUE(list.empty());
    item.fit_row -= 1;
    model_stand_draw_parts(f.stand, item, list);
    EXPECT_EQ(list.size(), 1u);
    auto bare = stand_draw_machine({});
    item.machine = bare.get();
    // Without this the item from the call before would still be in the list.
    list.clear();
    model_stand_draw_parts(f.stand, item, list);
    EXPECT_TRUE(list.empty()) << "no part present";
}

TEST_F(StandDrawTest, WithNoItemsNothingIsDrawnAndModelShownStaysAsItWas)
{
    // Both starting values are tried, since a draw that wrote a fixed value would still pass one
    // of the rounds.
    for (const bool shown : {false, true}) {
        f.ui.model_shown = shown;
        model_stand_draw(f.ui, f.stand);
        EXPECT_EQ(f.ui.model_shown, shown);
    }
    EXPECT_TRUE(recorder.builds.empty());
    auto machine = stand_draw_machine({0, 1});
    f.stand.machine = machine.get();
    // A machine is set now, so only the ready flag keeps the draw from building.
    f.stand.ready = false;
    model_stand_draw(f.ui, f.stand);
    EXPECT_TRUE(recorder.builds.empty()) << "not ready";
}

TEST_F(StandDrawTest, ADrawNoticesAFinishedLoadFirst)
{
    f.stand.calls = stand_scene_load_calls();
    f.loads.install(f.stand);
    model_stand_machine_for_build(f.ui, f.stand, qt_test::stand_build(1, 1, 0), true);
    ASSERT_NE(f.stand.job, nullptr);
    // Waiting leaves the result in the job for the draw to take. The draw is the only call after
    // it, so the draw itself must finish the load.
    f.stand.job->result.wait();
    model_stand_draw(f.ui, f.stand);
    EXPECT_EQ(f.stand.job, nullptr);
    EXPECT_EQ(f.stand.loaded.size(), 1u);
}

} // namespace
