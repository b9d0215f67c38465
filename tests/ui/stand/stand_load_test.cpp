/*
 * Drives a stand's machine loading through its lookups, with the plan, read, upload and release
 * steps faked by the fixture. A lookup returns a cached machine; otherwise it returns null and may
 * start a load, or fill the one request slot behind a running job. model_stand_begin_load or
 * model_stand_wait then takes in the finished job, which ends in the cache under its key, among
 * the failed keys, or in neither when the renderer has gone. The fixture's gate and latency decide
 * when a read ends, so a test sets them before the lookup that starts the load.
 */
#include "ui/stand/stand_load.h"

#include <SDL3/SDL_log.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ui/stand/model_stand_state.h"
#include "ui/stand/support/stand_fixture.h"

namespace {

using qt_test::stand_build;
using qt_test::StandFixture;

// The stand's SDL log lines while it lives.
class StandLogLines {
public:
    // Saves SDL's current output function and its data before replacing them, so that the
    // destructor can put both back. SDL is handed the address of lines, so the object must stay
    // where it is; hence no copies.
    StandLogLines()
    {
        SDL_GetLogOutputFunction(&saved_, &saved_data_);
        SDL_SetLogOutputFunction(
            [](void* data, int, SDL_LogPriority, const char* message) {
                static_cast<std::vector<std::string>*>(data)->push_back(message);
            },
            &lines);
    }
    ~StandLogLines() { SDL_SetLogOutputFunction(saved_, saved_data_); }
    StandLogLines(const StandLogLines&) = delete;
    StandLogLines& operator=(const StandLogLines&) = delete;

    std::vector<std::string> lines;

private:
    SDL_LogOutputFunction saved_ = nullptr;
    void* saved_data_ = nullptr;
};

// The milliseconds of a "load: stand machine %s in %.1f ms (its upload %.1f ms)" line.
bool stand_log_times(const std::string& line, const std::string& key, double& total, double& upload)
{
    // rfind from position 0 can match only at the start of the line. The " in " closes the key, so
    // a longer key that begins the same, such as one ending in " parts", doesn't match.
    const std::string head = "load: stand machine " + key + " in ";
    if (line.rfind(head, 0) != 0)
        return false;
    // "12.5 ms (its upload 3.0 ms)" gives total 12.5 and upload 3.0. sscanf counts conversions, so
    // the text after the second number isn't checked.
    return std::sscanf(line.c_str() + head.size(), "%lf ms (its upload %lf ms)", &total, &upload) == 2;
}

TEST(StandLoadKey, ClassesColourStickerAndParts)
{
    struct Case {
        ResolvedBuild build;
        // Whether a missing chip makes the build incomplete. The second and third cases differ
        // only in this, and only the third key ends in "parts".
        bool need_chip;
        // Body, leg, two arm and two back classes, then colour and sticker. A row past the end of
        // its class table gives -1 without making the build partial: in the last case body 40 of
        // 21 and arm 3 of 3 do so, with no "parts".
        const char* key;
    };
    // The fixture's classes: bodies and legs by index, arms 10 + index, backs 20 + index.
    const Case cases[] = {
        {stand_build(1, 2, 0, 0, 1, 2, 0, 3, 4), true, "1 2 10 11 22 20 3 4"},
        {stand_build(1, 2, -1, 0), false, "1 2 10 -1 -1 -1 0 205"},
        {stand_build(1, 2, -1, 0), true, "1 2 10 -1 -1 -1 0 205 parts"},
        {stand_build(3, -1, 0), true, "3 -1 -1 -1 -1 -1 0 205 parts"},
        {stand_build(-1, 4, 0, -1, -1, 7), true, "-1 4 -1 -1 -1 -1 0 205 parts"},
        {stand_build(40, 2, 0, 3, -1, -1, -1, 56, 205), true, "-1 2 -1 -1 -1 -1 56 205"},
    };
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(0, error)) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const bool whole = stand_build_whole(c.build, c.need_chip);
        EXPECT_EQ(stand_load_key(f.stand, c.build, whole), c.key);
    }
}

TEST(StandLoad, ALoadRunsOnItsThreadAndIsCachedWithTheStandsRow)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(0, error)) << error;
    // Closed before the lookup, so that the read stops at the gate and the job is still running
    // for the checks that follow.
    f.loads.hold();
    bool whole = false;
    bool loading = false;
    // The chip is -1 while one is asked for, so the build isn't whole and is planned for its parts
    // only. Back row 1 has class 21, hence the 21 in the key checked at the end.
    const ResolvedBuild build = stand_build(1, 2, -1, 0, -1, 1, -1, 3, 4);
    EXPECT_EQ(model_stand_machine_for_build(f.ui, f.stand, build, true, &whole, &loading), nullptr);
    EXPECT_FALSE(whole);
    EXPECT_TRUE(loading);
    ASSERT_NE(f.stand.job, nullptr) << "the lookup starts the load at once";
    EXPECT_FALSE(f.stand.request_pending);
    // The read follows the plan, so once a reader waits at the gate the plan's record is complete.
    f.loads.wait_for_reader();
    const std::vector<FighterBuild> planned = f.loads.planned();
    ASSERT_EQ(planned.size(), 1u) << "planned on the load's thread before the read";
    const FighterBuild& row = planned[0];
    EXPECT_EQ(row.body, 1);
    EXPECT_EQ(row.leg, 2);
    EXPECT_EQ(row.weapons[0], 0);
    EXPECT_EQ(row.weapons[2], 1);
    EXPECT_EQ(row.colour, 3);
    EXPECT_EQ(row.sticker, 4);
    EXPECT_EQ(row.name, "stand");
    EXPECT_TRUE(f.loads.planned_parts_only()[0]);
    EXPECT_EQ(f.stand.fighters.builds.size(), 2u) << "the stand's own row, appended once";

    EXPECT_EQ(model_stand_machine_for_build(f.ui, f.stand, build, true, nullptr, &loading), nullptr);
    EXPECT_TRUE(loading) << "the running job's key";
    EXPECT_FALSE(f.stand.request_pending) << "nothing more is queued";
    f.loads.open();
    ASSERT_TRUE(qt_test::stand_settle(f));
    EXPECT_EQ(f.loads.uploads, 1);
    EXPECT_EQ(f.loads.releases, 1);
    SceneFighter* machine = model_stand_machine_for_build(f.ui, f.stand, build, true, &whole, &loading);
    ASSERT_NE(machine, nullptr);
    EXPECT_FALSE(loading);
    // 77 is what the fake upload writes, so the machine returned has been through it.
    EXPECT_EQ(machine->paint_texture, 77);
    EXPECT_EQ(f.loads.planned().size(), 1u);
    EXPECT_EQ(f.stand.loaded.count("1 2 10 -1 21 -1 3 4 parts"), 1u);
}

TEST(StandLoad, OfThreeLookupsDuringALoadOnlyTheLastLoadsNext)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(0, error)) << error;
    f.loads.hold();
    model_stand_machine_for_build(f.ui, f.stand, stand_build(1, 1, 0), true);
    for (int body : {2, 3, 4})
        model_stand_machine_for_build(f.ui, f.stand, stand_build(body, body, 0), true);
    // There is one request slot, and each lookup with a new key overwrites it: bodies 2 and 3 are
    // gone before they are ever planned.
    EXPECT_TRUE(f.stand.request_pending);
    EXPECT_EQ(f.stand.request_key, "4 4 -1 -1 -1 -1 0 205");
    EXPECT_FALSE(model_stand_idle(f.stand));
    f.loads.open();
    ASSERT_TRUE(qt_test::stand_settle(f));
    ASSERT_EQ(f.loads.planned().size(), 2u);
    EXPECT_EQ(f.loads.planned()[0].body, 1);
    EXPECT_EQ(f.loads.planned()[1].body, 4);
    EXPECT_EQ(f.stand.loaded.size(), 2u);
}

TEST(StandLoad, ABuildWithNoPartOrAStandNotReadyReturnsNullWithoutLoading)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(0, error)) << error;
    // Both start as true, so the false checked below must have been written by the lookup.
    bool whole = true;
    bool loading = true;
    ResolvedBuild chip_only = stand_build(-1, -1, 2);
    EXPECT_EQ(model_stand_machine_for_build(f.ui, f.stand, chip_only, true, &whole, &loading), nullptr);
    EXPECT_FALSE(whole);
    EXPECT_FALSE(loading);
    EXPECT_TRUE(model_stand_idle(f.stand));
    EXPECT_TRUE(f.loads.planned().empty());

    // Has read no layout and so isn't ready, although the build asked for has a body and a leg.
    ModelStand idle;
    loading = true;
    EXPECT_EQ(model_stand_machine_for_build(f.ui, idle, stand_build(1, 1, 1), true, nullptr, &loading),
              nullptr);
    EXPECT_FALSE(loading);
    EXPECT_TRUE(model_stand_idle(idle));
}

TEST(StandLoad, FailedKeysAreNeverTriedAgain)
{
    struct Case {
        const char* what;
        ResolvedBuild build;
        bool start_fails;
        // Compared with all of stderr, so one report is expected even where the plan is made
        // twice. Build 1 is the stand's own row, appended after the fixture's row 0.
        const char* message;
        std::size_t plans;
        int reads;
        // A failed plan leaves nothing to give back. Once a read was tried, the packs are released
        // once, whether it returned false or threw.
        int releases;
    };
    // A plan that fails on the load's thread is made once more on the game thread, whose
    // library can cook a pack again; without a thread nothing is planned or held.
    const Case cases[] = {
        {"the plan fails", stand_build(qt_test::kStandPlanFailsBody, 1, 0), false,
         "model stand: build 1: no packs\n", 2, 0, 0},
        {"the read fails", stand_build(qt_test::kStandReadFailsClass, 1, 0), false,
         "model stand: model set 10: short entry\n", 1, 1, 1},
        {"the read throws", stand_build(qt_test::kStandReadThrowsClass, 1, 0), false,
         "model stand: load failed: bad model bytes\n", 1, 1, 1},
        {"no thread starts", stand_build(1, 1, 0), true,
         "model stand: can't start the load: Resource temporarily unavailable\n", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandFixture f;
        std::string error;
        ASSERT_TRUE(f.start(0, error)) << error;
        f.loads.start_fails = c.start_fails;
        testing::internal::CaptureStderr();
        model_stand_machine_for_build(f.ui, f.stand, c.build, true);
        ASSERT_TRUE(qt_test::stand_settle(f));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(f.loads.gate->reads.load(), c.reads);
        EXPECT_EQ(f.stand.failed_keys.size(), 1u);
        EXPECT_EQ(f.loads.uploads, 0);
        EXPECT_EQ(f.loads.releases, c.releases) << "the packs go back";
        EXPECT_EQ(f.loads.planned().size(), c.plans);
        bool loading = true;
        // Lets a thread start again, so that in the last case too only the remembered key can stop
        // a second load.
        f.loads.start_fails = false;
        EXPECT_EQ(model_stand_machine_for_build(f.ui, f.stand, c.build, true, nullptr, &loading), nullptr);
        EXPECT_FALSE(loading);
        ASSERT_TRUE(qt_test::stand_settle(f));
        EXPECT_EQ(f.loads.planned().size(), c.plans) << "never tried again";
        EXPECT_TRUE(model_stand_idle(f.stand));
    }
}

TEST(StandLoad, TheLoggedTimeCountsUntilTheGameThreadNoticedTheEnd)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(0, error)) << error;
    StandLogLines log;
    model_stand_machine_for_build(f.ui, f.stand, stand_build(1, 1, 0), true);
    ASSERT_NE(f.stand.job, nullptr);
    // The read is over before the sleep begins, so the 60 ms pass with a finished job waiting to
    // be taken in. A time that stopped at the end of the read would leave them out.
    f.stand.job->result.wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    model_stand_begin_load(f.ui, f.stand);
    EXPECT_EQ(f.stand.job, nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    double total = 0.0;
    double upload = -1.0;
    ASSERT_TRUE(stand_log_times(log.lines[0], "1 1 -1 -1 -1 -1 0 205", total, upload)) << log.lines[0];
    EXPECT_GE(total, 60.0);
    EXPECT_GE(upload, 0.0);
    EXPECT_LT(upload, total);
}

TEST(StandLoad, WaitBlocksUntilTheLoadEndsCachesItAndDropsTheQueuedRequest)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(0, error)) << error;
    // Set before the lookup, because latency_ms is a plain int that the load's thread reads
    // without the lock.
    f.loads.gate->latency_ms = 40;
    model_stand_machine_for_build(f.ui, f.stand, stand_build(1, 1, 0), true);
    model_stand_machine_for_build(f.ui, f.stand, stand_build(2, 2, 0), true);
    ASSERT_TRUE(f.stand.request_pending);
    const auto before = std::chrono::steady_clock::now();
    model_stand_wait(f.ui, f.stand);
    // The read may have begun its 40 ms before the clock was taken, so the bound allows 10 ms for
    // that.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(30));
    EXPECT_TRUE(model_stand_idle(f.stand));
    EXPECT_EQ(f.stand.loaded.count("1 1 -1 -1 -1 -1 0 205"), 1u);
    EXPECT_EQ(f.stand.loaded.size(), 1u);
    model_stand_begin_load(f.ui, f.stand);
    EXPECT_EQ(f.loads.planned().size(), 1u) << "the queued request was dropped";
    model_stand_wait(f.ui, f.stand); // nothing runs: returns at once
}

TEST(StandLoad, WithoutARendererRequestsStayQueued)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(0, error)) << error;
    f.ui.renderer = nullptr;
    bool loading = false;
    model_stand_machine_for_build(f.ui, f.stand, stand_build(1, 1, 0), true, nullptr, &loading);
    EXPECT_TRUE(loading);
    EXPECT_TRUE(f.stand.request_pending);
    EXPECT_EQ(f.stand.job, nullptr);
    EXPECT_TRUE(f.loads.planned().empty());
}

TEST(StandLoad, AGoodLoadEndingWithoutARendererIsNotFailedAndLoadsAgainLater)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(0, error)) << error;
    Renderer* const renderer = f.ui.renderer;
    const ResolvedBuild build = stand_build(1, 1, 0);
    model_stand_machine_for_build(f.ui, f.stand, build, true);
    ASSERT_NE(f.stand.job, nullptr);
    f.ui.renderer = nullptr; // gone while the machine was read
    testing::internal::CaptureStderr();
    // Takes in a good read with no renderer to upload it. The machine isn't cached and its key
    // isn't marked as failed, which leaves the same key free to load below.
    model_stand_wait(f.ui, f.stand);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(f.stand.failed_keys.empty());
    EXPECT_TRUE(f.stand.loaded.empty());
    EXPECT_EQ(f.loads.uploads, 0);
    EXPECT_EQ(f.loads.releases, 1) << "its packs are given back all the same";

    f.ui.renderer = renderer;
    bool loading = false;
    EXPECT_EQ(model_stand_machine_for_build(f.ui, f.stand, build, true, nullptr, &loading), nullptr);
    EXPECT_TRUE(loading);
    model_stand_wait(f.ui, f.stand);
    EXPECT_NE(model_stand_machine_for_build(f.ui, f.stand, build, true), nullptr);
    EXPECT_EQ(f.loads.uploads, 1);
}

// Loads one after another run on the one kept thread, never the game thread's: the second
// read finds what the first left in its thread's storage (a new thread would start afresh,
// even one given the same id).
TEST(StandLoad, LoadsOneAfterAnotherRunOnOneKeptThread)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(0, error)) << error;
    auto reads_here = std::make_shared<std::vector<int>>(); // the loads never overlap
    StandLoadCalls::Read read = f.stand.calls.read;
    // Wrapped after start, because start installs the fakes and would overwrite this.
    f.stand.calls.read = [reads_here, read](SceneFighter& fighter, FighterLoadPlan& plan) {
        thread_local int reads_on_this_thread = 0;
        reads_here->push_back(++reads_on_this_thread);
        return read(fighter, plan);
    };
    for (int body = 1; body <= 2; ++body) {
        model_stand_machine_for_build(f.ui, f.stand, stand_build(body, body, 0), true);
        // Ends each read before the next begins, so the vector needs no lock. A new thread for
        // each load would record 1 and 1; one kept thread records 1 and 2.
        model_stand_wait(f.ui, f.stand);
    }
    EXPECT_EQ(f.stand.loaded.size(), 2u);
    EXPECT_EQ(*reads_here, (std::vector<int>{1, 2}));
}

TEST(StandLoad, DestroyingAStandWithARunningLoadWaitsForItsThread)
{
    auto f = std::make_unique<StandFixture>();
    std::string error;
    ASSERT_TRUE(f->start(0, error)) << error;
    f->loads.gate->latency_ms = 30;
    model_stand_machine_for_build(f->ui, f->stand, stand_build(1, 1, 0), true);
    ASSERT_NE(f->stand.job, nullptr);
    // Outlives the fixture, so the counts can be read after it is gone. The installed plan and
    // read hold copies too, and a use count of 1 shows that those have been dropped.
    std::shared_ptr<qt_test::StandFakeLoads::Gate> gate = f->loads.gate;
    f.reset();
    EXPECT_EQ(gate->reads.load(), 1);
    EXPECT_EQ(gate.use_count(), 1) << "the thread has let go of its copy of the read";
}

} // namespace
