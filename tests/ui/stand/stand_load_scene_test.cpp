/*
 * Loads a tiny machine from written packs through the stand's background job, with a gate that
 * holds the loader's thread in front of its read. model_stand_machine_for_build starts the job,
 * the loader's thread plans and reads from its own library, and the game thread then uploads, in
 * steps through model_stand_begin_load or to the end through model_stand_wait. The tests check
 * that the two threads' libraries stay apart and end with no pack open. The gate must be opened
 * before the game thread waits on a job that reads, or both threads stand still.
 */
#include "ui/stand/stand_load.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "ui/layouts/ui_files.h"
#include "ui/stand/model_stand_state.h"
#include "ui/stand/model_viewer_layout.h"
#include "ui/stand/support/stand_fixture.h"

namespace {

// A tiny machine over the scene's own part, paint and sticker packs, loaded through the
// stand with the scene's own load steps; the read waits at a gate while the game thread
// closes every pack it has.
class StandLoadScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ids in this table must match the sets added to the packs below: arm models 40 and 41
        // are in arm_a_0 and arm_b_0, and motions 33 and 34 are in leg_0.
        FighterTable& table = f.packs.fighter_table.emplace(qt_test::stand_one_machine());
        table.arm_a_models = {40};
        table.arm_b_models = {41};
        table.arm_motion_class = {1};
        table.arm_a_motions = {-1, 33};
        table.arm_b_motions = {-1, 34};
        table.leg_graphs = {-1};
        table.arm_a_graphs = {-1};
        table.arm_b_graphs = {-1};
        AssetManifest& manifest = *f.packs.manifest;
        // A manifest entry and its textures are tied by name, as paint1 here is to paint1/00.png
        // in the paint_0 pack.
        manifest[100] = qt_test::stand_texture_set("paint0");
        manifest[101] = qt_test::stand_texture_set("paint1");
        manifest[1352] = qt_test::stand_texture_set("stk3", "stickers");
        auto& packs = f.packs.packs;
        qt_test::add_model_set(packs["body_0"], qt_test::tiny_model_set(10, {{"x/00.png"}}));
        qt_test::add_model_set(packs["body_0"], qt_test::tiny_model_set(11, {{"s/00.png"}}));
        qt_test::add_motion_set(packs["body_0"], qt_test::tiny_motion_set(32));
        qt_test::add_model_set(packs["leg_0"], qt_test::tiny_model_set(20, {{"l/00.png"}}));
        for (std::int32_t id : {30, 33, 34})
            qt_test::add_motion_set(packs["leg_0"], qt_test::tiny_motion_set(id));
        qt_test::add_model_set(packs["arm_a_0"], qt_test::tiny_model_set(40, {{"a/00.png"}}));
        qt_test::add_model_set(packs["arm_b_0"], qt_test::tiny_model_set(41, {{"b/00.png"}}));
        qt_test::add_texture(packs["paint_0"], "paint0/00.png", kPackTextureBc1, 8, 8, 2);
        qt_test::add_texture(packs["paint_0"], "paint1/00.png", kPackTextureBc3, 4, 4, 1);
        qt_test::add_texture(packs["stickers"], "stk3/00.png", kPackTextureBc3, 8, 4, 1);
        std::string error;
        ASSERT_TRUE(f.packs.write(error)) << error;
        f.ui.packs = &f.packs.library;
        // Whatever the layout read prints is dropped; ready tells whether it worked.
        testing::internal::CaptureStderr();
        read_model_viewer_layout(f.ui, f.stand, 0);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(f.stand.ready);

        // The read is copied out before the member is replaced, so the wrapper calls the scene's
        // read and not itself.
        StandLoadCalls::Read read = f.stand.calls.read;
        // Captured by the wrapper as a shared pointer, so the gate lives as long as the wrapper
        // does, whichever thread lets go last.
        std::shared_ptr<SceneGate> gate = gate_;
        f.stand.calls.read = [gate, read](SceneFighter& fighter, FighterLoadPlan& plan) {
            {
                // The inner braces release the lock before the read starts, so the mutex is not
                // held through the file work. Once open the gate stays open, and later reads pass
                // without stopping.
                std::unique_lock<std::mutex> lock(gate->mutex);
                gate->waiting = true;
                gate->changed.notify_all();
                gate->changed.wait(lock, [&] { return gate->open; });
            }
            return read(fighter, plan);
        };
    }

    // One condition variable serves both directions: the loader signals waiting and the test
    // signals open. Each wait tests its flag under the mutex, so a signal sent before the other
    // side began to wait is not lost.
    struct SceneGate {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        bool waiting = false;
    };

    // Blocks until the loader has come to its read, so the planning is over when this returns. A
    // load that fails before its read never sets waiting, and this call would not return.
    void open_when_waiting()
    {
        std::unique_lock<std::mutex> lock(gate_->mutex);
        gate_->changed.wait(lock, [&] { return gate_->waiting; });
        gate_->open = true;
        gate_->changed.notify_all();
    }

    qt_test::StandFixture f;
    std::shared_ptr<SceneGate> gate_ = std::make_shared<SceneGate>();
};

TEST_F(StandLoadScene, TheLoadersThreadPlansAndReadsWhileTheGameThreadClosesItsPacksAndWaitCachesTheMachine)
{
    // Starts before the load does, because the plan's line is printed from the loader's thread.
    testing::internal::CaptureStdout();
    bool loading = false;
    const ResolvedBuild build = qt_test::stand_build(0, 0, 0, 0, 0, -1, -1, 1, 3);
    // The first call only starts the load, so it returns null and sets loading. The same call
    // gives the machine once the upload is done.
    EXPECT_EQ(model_stand_machine_for_build(f.ui, f.stand, build, true, nullptr, &loading), nullptr);
    ASSERT_TRUE(loading);
    ASSERT_NE(f.stand.job, nullptr);
    // What leaving a screen does to the game thread's packs: every cached one closes.
    for (const std::string& name : f.packs.library.cached_names())
        f.packs.library.erase(name);
    f.ui.opened_packs = {"body_0", "leg_0"};
    ui_release_screen_packs(f.ui);
    EXPECT_EQ(f.packs.library.cached_count(), 0u);
    // The game thread's packs are already gone when the read is let through, so a read that leaned
    // on them would fail.
    open_when_waiting();
    // The plan, on the load's thread, reported before its read came to the gate.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "build 0 stand: body class 0, leg class 0, weapon classes 0 0 -1 -1, colour 1\n");

    // Waits for the read and then finishes the upload on this thread.
    model_stand_wait(f.ui, f.stand);
    EXPECT_TRUE(f.stand.failed_keys.empty());
    SceneFighter* machine = model_stand_machine_for_build(f.ui, f.stand, build, true, nullptr, &loading);
    ASSERT_NE(machine, nullptr);
    EXPECT_FALSE(loading);
    EXPECT_EQ(machine->part_sets[kPartBody].asset, 10);
    EXPECT_EQ(machine->part_sets[kPartArmB].asset, 41);
    // Body, legs and both arms are present, and the two back parts are not, as the build has -1
    // for them.
    EXPECT_EQ(machine->part_present, (std::array<std::uint8_t, 6>{1, 1, 1, 1, 0, 0}));
    EXPECT_GE(machine->paint_texture, 0);
    EXPECT_EQ(f.packs.library.cached_count(), 0u) << "the game thread's library opened nothing";
    EXPECT_EQ(f.stand.loader_packs.cached_count(), 0u) << "the load gave its packs back";
}

TEST_F(StandLoadScene, LeavingAStateWaitsForTheLoadBeforeTheScreensPacksGo)
{
    testing::internal::CaptureStdout();
    model_stand_machine_for_build(f.ui, f.stand, qt_test::stand_build(0, -1, 0), true);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(f.stand.job, nullptr);
    // Has to come before the wait, which runs on this same thread and would otherwise never end.
    open_when_waiting();
    // The front end's order when a state is left.
    model_stand_wait(f.ui, f.stand);
    ui_release_screen_packs(f.ui);
    EXPECT_TRUE(model_stand_idle(f.stand));
    // Loaded machines are keyed by the build's numbers: body 0, then -1 for the legs and the four
    // weapons, then colour 0.
    ASSERT_EQ(f.stand.loaded.count("0 -1 -1 -1 -1 -1 0 205 parts"), 1u);
    const SceneFighter& machine = *f.stand.loaded.begin()->second;
    EXPECT_EQ(machine.part_present, (std::array<std::uint8_t, 6>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.packs.library.cached_count(), 0u);
}

// Budget 1: each update hands the renderer one object or one texture; two calls in one
// update make one step, and the machine shows once it is whole.
TEST_F(StandLoadScene, TheUploadGoesUpInStepsOfTheBudgetOneAnUpdate)
{
    f.stand.upload_budget = 1;
    testing::internal::CaptureStdout();
    const ResolvedBuild build = qt_test::stand_build(0, 0, 0, 0, 0, -1, -1, 1, 3);
    model_stand_machine_for_build(f.ui, f.stand, build, true);
    open_when_waiting();
    ASSERT_NE(f.stand.job, nullptr);
    // The read has to be finished before the counting begins, or the first rounds could find
    // nothing to upload.
    f.stand.job->result.wait();
    testing::internal::GetCapturedStdout();

    const RendererRecorder& record = f.renderer.record;
    // The checks use differences from these counts, so anything uploaded earlier does not matter.
    const std::size_t meshes_before = record.meshes.size();
    const std::size_t textures_before = record.textures.size();
    // Body, legs, both arms, the paint, the sticker set, the sticker's texture.
    const std::size_t meshes_after[] = {1, 2, 3, 4, 4, 5, 5};
    // Each step raises exactly one of the two rows by one. At index 4 the paint goes up, so the
    // meshes stay at 4 while the textures go from 0 to 1.
    const std::size_t textures_after[] = {0, 0, 0, 0, 1, 1, 2};
    for (std::size_t step = 0; step < std::size(meshes_after); ++step) {
        SCOPED_TRACE(step);
        // Null in the last round too, since the machine is whole only after the step that follows
        // this line.
        EXPECT_EQ(model_stand_machine_for_build(f.ui, f.stand, build, true), nullptr);
        model_stand_begin_load(f.ui, f.stand);
        model_stand_begin_load(f.ui, f.stand);
        EXPECT_EQ(record.meshes.size() - meshes_before, meshes_after[step]);
        EXPECT_EQ(record.textures.size() - textures_before, textures_after[step]);
        // The job ends with the seventh step itself, index 6, and not an update later.
        EXPECT_EQ(f.stand.job == nullptr, step + 1 == std::size(meshes_after));
        // The new tick is what allows another step; without it the counts would stay where the
        // first round left them.
        ++f.ui.tick;
    }
    SceneFighter* machine = model_stand_machine_for_build(f.ui, f.stand, build, true);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->part_present, (std::array<std::uint8_t, 6>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(machine->sticker_meshes.mesh_ids.size(), 1u);
    EXPECT_GE(machine->sticker_texture, 0);
    EXPECT_EQ(f.stand.loader_packs.cached_count(), 0u);
}

// What the game thread finds once the load's thread is done: the loader's packs closed and
// unmapped, and every mesh's bytes ready for the upload to hand over as they are.
TEST_F(StandLoadScene, TheLoadsThreadMakesTheBytesReadyAndLetsItsPacksGoBeforeTheUpload)
{
    testing::internal::CaptureStdout();
    const ResolvedBuild build = qt_test::stand_build(0, 0, 0, 0, 0, -1, -1, 1, 3);
    model_stand_machine_for_build(f.ui, f.stand, build, true);
    open_when_waiting();
    ASSERT_NE(f.stand.job, nullptr);
    // Waits for the thread without taking the result, so the job can be looked into before any
    // upload.
    f.stand.job->result.wait();
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(f.stand.loader_packs.cached_count(), 0u);
    const FighterLoadPlan& plan = *f.stand.job->request;
    EXPECT_TRUE(plan.opened.empty());
    for (const std::shared_ptr<const PackFile>& pack : plan.part_packs)
        EXPECT_EQ(pack, nullptr);
    EXPECT_EQ(plan.paint.pack, nullptr);
    EXPECT_EQ(plan.sticker.pack, nullptr);
    EXPECT_FALSE(plan.paint.bytes.empty());
    const SceneFighter& read = *f.stand.job->fighter;
    // An absent part passes with nothing on either side.
    for (std::size_t part = 0; part < kFighterPartCount; ++part)
        EXPECT_EQ(plan.part_bytes[part].size(), read.part_sets[part].objects.size()) << part;
    ASSERT_EQ(plan.part_bytes[kPartBody].size(), 1u);
    // A copy, because the plan belongs to the job and the job is gone after the wait below.
    const std::vector<std::uint8_t> body = plan.part_bytes[kPartBody][0].vertices;
    EXPECT_EQ(body.size(), read.part_sets[kPartBody].objects[0].vertices.size() * sizeof(ModelVertex));

    const std::size_t meshes_before = f.renderer.record.meshes.size();
    model_stand_wait(f.ui, f.stand);
    ASSERT_NE(model_stand_machine_for_build(f.ui, f.stand, build, true), nullptr);
    ASSERT_GT(f.renderer.record.meshes.size(), meshes_before);
    // The body is uploaded first, so the first new mesh is the one to compare. Equal bytes show
    // that the upload changed nothing on the way.
    EXPECT_EQ(f.renderer.record.meshes[meshes_before].vertices, body);
}

// The loader's library has no cook: a pack it cannot open fails its plan, and the game
// thread's library plans the load again (here from the pack it still holds open).
TEST_F(StandLoadScene, APackTheLoaderCannotOpenIsPlannedAgainOnTheGameThread)
{
    std::string error;
    // Opened before the file is deleted, so the game thread's library can still serve leg_0 while
    // the loader's finds no file.
    ASSERT_NE(f.packs.library.get("leg_0", error), nullptr) << error;
    std::filesystem::remove(pack_file_path(f.packs.library.packs_folder(), "leg_0"));
    // Set without the lock, which is fine only because no load has been started yet.
    gate_->open = true; // the loader's plan fails before any read
    testing::internal::CaptureStdout();
    const ResolvedBuild build = qt_test::stand_build(0, 0, 0);
    model_stand_machine_for_build(f.ui, f.stand, build, true);
    ASSERT_NE(f.stand.job, nullptr);
    f.stand.job->result.wait();
    testing::internal::CaptureStderr();
    // Finds the failed plan, plans again with the game thread's library and leaves a new job for
    // the read.
    model_stand_begin_load(f.ui, f.stand);
    ASSERT_NE(f.stand.job, nullptr) << "the read of the game thread's plan";
    EXPECT_FALSE(f.stand.job->read_taken);
    model_stand_wait(f.ui, f.stand);
    const std::string said = testing::internal::GetCapturedStderr();
    // Looks only for the stand's own prefix, so other lines on stderr are allowed.
    EXPECT_EQ(said.find("model stand:"), std::string::npos) << said;
    // One line for each of the two plans: the loader's is printed even though its pack cannot be
    // opened.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "build 0 stand: body class 0, leg class 0, weapon classes -1 -1 -1 -1, colour 0\n"
              "build 0 stand: body class 0, leg class 0, weapon classes -1 -1 -1 -1, colour 0\n");
    EXPECT_TRUE(f.stand.failed_keys.empty());
    SceneFighter* machine = model_stand_machine_for_build(f.ui, f.stand, build, true);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->part_sets[kPartLeg].asset, 20);
    // The count takes in leg_0 as well, which the test itself opened at the start.
    EXPECT_EQ(f.packs.library.cached_count(), 0u) << "the game thread's plan gave its packs back";
    EXPECT_EQ(f.stand.loader_packs.cached_count(), 0u);
}

} // namespace
