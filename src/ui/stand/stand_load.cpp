#include "ui/stand/stand_load.h"

#include <SDL3/SDL_log.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <system_error>
#include <utility>

#include "packs/pack_library.h"
#include "render/perf_state.h"
#include "ui/stand/model_stand.h"
#include "ui/stand/model_stand_state.h"
#include "ui/ui.h"

namespace {

constexpr const char* kStandRowName = "stand";
constexpr int kStandKeyLength = 112; // the longest key and its end

std::int32_t stand_part_class(const std::vector<std::int32_t>& classes, std::int32_t index)
{
    if (index < 0 || std::size_t(index) >= classes.size())
        return -1;
    return classes[std::size_t(index)];
}

void stand_load_failed(ModelStand& stand, const std::string& key, const std::string& error)
{
    SDL_Log("model stand: %s", error.c_str());
    stand.failed_keys.insert(key);
}

double stand_ms(std::uint64_t from, std::uint64_t to)
{
    return double(to - from) / 1.0e6;
}

// What the loader's plan reads besides the job: the stand's tables, which stay as they are
// while a load runs, and the folders of the game's packs.
struct StandLoaderPlan {
    const FighterTable* table = nullptr;
    int row = 0;
    const AssetManifest* manifest = nullptr;
    PackLibrary* packs = nullptr;
    std::string data_folder;
    std::string packs_folder;
};

// The loader's library over the game's folders, opened at its first plan and again when
// the folders change. It has no cook: a pack that needs one fails the plan there, and the
// game thread's library plans it again.
bool stand_loader_packs_open(const StandLoaderPlan& input, std::string& error)
{
    PackLibrary& packs = *input.packs;
    if (packs.core().is_open() && packs.data_folder() == input.data_folder &&
        packs.packs_folder() == input.packs_folder)
        return true;
    return packs.open(input.data_folder, input.packs_folder, error);
}

// The steps the load's thread runs, copies of the stand's: the thread never touches those.
struct StandTaskCalls {
    StandLoadCalls::Plan plan;
    StandLoadCalls::Read read;
    std::function<void(FighterLoadPlan&, PackLibrary&)> close;
};

// The load's thread: the plan when the loader makes it (input set), then the read, and then
// the loader's packs are closed here (their unmapping is no game thread's work). A throw
// fails the load as a false result would, so nothing reaches the game thread's wait but
// the bool.
bool stand_load_task(const StandTaskCalls& calls, const StandLoaderPlan* input, StandLoadJob& job)
{
    bool ok = false;
    try {
        if (input != nullptr) {
            std::string error;
            if (!stand_loader_packs_open(*input, error) ||
                !calls.plan(*job.fighter, *job.request, *input->table, input->row, *input->manifest,
                            *input->packs, error, job.parts_only)) {
                job.plan_error = error;
                return false;
            }
            job.planned = true;
            job.packs = input->packs;
        }
        ok = calls.read(*job.fighter, *job.request);
    } catch (const std::exception& e) {
        job.request->error = std::string("load failed: ") + e.what();
    } catch (...) {
        job.request->error = "load failed: unknown error";
    }
    // A failed read closes them too: the game thread only drops the job then.
    if (input != nullptr && job.planned && calls.close)
        calls.close(*job.request, *input->packs);
    return ok;
}

// The index of the stand's own build row, the table's last.
int stand_row_index(const ModelStand& stand)
{
    return int(stand.fighters.builds.size()) - 1;
}

// Runs the job on a thread of its own: plan and read when the loader plans, else the read
// of the plan made here. false, with the key failed, when no thread starts.
bool stand_job_start(Ui& ui, ModelStand& stand, std::unique_ptr<StandLoadJob> job, bool loader_plans)
{
    StandTaskCalls calls{StandLoadCalls::Plan(), stand.calls.read, nullptr};
    std::shared_ptr<const StandLoaderPlan> input;
    if (loader_plans) {
        calls.plan = stand.calls.plan;
        calls.close = stand.calls.close;
        input = std::make_shared<const StandLoaderPlan>(
            StandLoaderPlan{&stand.fighters, stand_row_index(stand), &stand.manifest, &stand.loader_packs,
                            ui.packs->data_folder(), ui.packs->packs_folder()});
    }
    StandLoadJob* running = job.get();
    std::string start_error = "no thread";
    try {
        job->result = stand.calls.start(
            [calls, input, running] { return stand_load_task(calls, input.get(), *running); });
    } catch (const std::exception& e) {
        start_error = e.what();
    }
    if (!job->result.valid()) {
        if (job->packs != nullptr)
            stand.calls.release(*job->request, *job->packs);
        stand_load_failed(stand, job->key, "can't start the load: " + start_error);
        return false;
    }
    stand.job = std::move(job);
    return true;
}

// The plan on the game thread, through the library that can cook a pack again; false with
// the key failed.
bool stand_plan_here(Ui& ui, ModelStand& stand, StandLoadJob& job)
{
    std::string error;
    if (!stand.calls.plan(*job.fighter, *job.request, stand.fighters, stand_row_index(stand), stand.manifest,
                          *ui.packs, error, job.parts_only)) {
        stand_load_failed(stand, job.key, error);
        return false;
    }
    job.planned = true;
    job.packs = ui.packs;
    return true;
}

// Ends the running job: its packs go back.
void stand_job_end(ModelStand& stand)
{
    std::unique_ptr<StandLoadJob> job = std::move(stand.job);
    if (job->packs != nullptr)
        stand.calls.release(*job->request, *job->packs);
}

// The running job's next step once its thread has ended: a plan the loader could not make
// is made here and read again; a good read goes up budget bytes a call (and one call an
// update unless every_call); the job ends once its machine is up, dropped or failed.
void stand_job_advance(Ui& ui, ModelStand& stand, std::size_t budget, bool every_call)
{
    StandLoadJob& job = *stand.job;
    if (!job.read_taken) {
        if (job.result.valid() && job.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        bool ok = false;
        if (job.result.valid()) {
            ok = job.result.get();
            job.result = std::future<bool>();
        }
        if (!job.planned) {
            std::unique_ptr<StandLoadJob> failed = std::move(stand.job);
            if (ui.packs == nullptr) {
                stand_load_failed(stand, failed->key, failed->plan_error);
                return;
            }
            auto again = std::make_unique<StandLoadJob>();
            again->key = failed->key;
            again->parts_only = failed->parts_only;
            again->start_ns = failed->start_ns;
            failed.reset();
            if (stand_plan_here(ui, stand, *again))
                stand_job_start(ui, stand, std::move(again), false);
            return;
        }
        job.read_taken = true;
        if (!ok) {
            stand_load_failed(stand, job.key, job.request->error);
            stand_job_end(stand);
            return;
        }
    } else if (!every_call && job.upload_tick == ui.tick) {
        return;
    }
    if (ui.renderer == nullptr) {
        // Nothing to upload to: the machine is dropped but its key is not failed, so a
        // lookup with a renderer again loads it then.
        stand_job_end(stand);
        return;
    }
    job.upload_tick = ui.tick;
    const std::uint64_t step_start = perf_now_ns();
    const bool up =
        stand.calls.upload(*job.fighter, *job.request, *ui.renderer, stand.textures, job.upload, budget);
    const std::uint64_t end = perf_now_ns();
    job.upload_ns += end - step_start;
    if (!up)
        return;
    SDL_Log("load: stand machine %s in %.1f ms (its upload %.1f ms)", job.key.c_str(),
            stand_ms(job.start_ns, end), double(job.upload_ns) / 1.0e6);
    if (stand.loaded.count(job.key) == 0)
        stand.loaded.emplace(job.key, std::move(job.fighter));
    stand_job_end(stand);
}

} // namespace

bool stand_build_whole(const ResolvedBuild& build, bool need_chip)
{
    return build.body >= 0 && build.leg >= 0 && (!need_chip || build.chip >= 0);
}

std::string stand_load_key(const ModelStand& stand, const ResolvedBuild& build, bool whole)
{
    const FighterTable& t = stand.fighters;
    char key[kStandKeyLength];
    std::snprintf(key, sizeof key, "%d %d %d %d %d %d %d %d%s", stand_part_class(t.body_classes, build.body),
                  stand_part_class(t.leg_classes, build.leg),
                  stand_part_class(t.arm_classes, build.weapon_rows[0]),
                  stand_part_class(t.arm_classes, build.weapon_rows[1]),
                  stand_part_class(t.back_classes, build.weapon_rows[2]),
                  stand_part_class(t.back_classes, build.weapon_rows[3]), build.color, build.sticker,
                  whole ? "" : " parts");
    return key;
}

SceneFighter* model_stand_machine_for_build(Ui& ui, ModelStand& stand, const ResolvedBuild& build,
                                            bool need_chip, bool* whole, bool* loading)
{
    const bool is_whole = stand_build_whole(build, need_chip);
    if (whole != nullptr)
        *whole = is_whole;
    if (loading != nullptr)
        *loading = false;
    std::array<bool, 6> mask{};
    build_part_mask(build, mask);
    const bool any = mask[0] || mask[1] || mask[2] || mask[3] || mask[4] || mask[5];
    if (!any || !stand.ready)
        return nullptr;

    std::string key = stand_load_key(stand, build, is_whole);
    if (auto found = stand.loaded.find(key); found != stand.loaded.end())
        return found->second.get();
    if (stand.failed_keys.count(key) != 0)
        return nullptr;
    if (loading != nullptr)
        *loading = true;
    if (stand.job != nullptr && stand.job->key == key)
        return nullptr;

    stand.request_parts = {
        build.body,           build.leg,   build.weapon_rows[0], build.weapon_rows[1], build.weapon_rows[2],
        build.weapon_rows[3], build.color, build.sticker};
    stand.request_row_name = kStandRowName;
    stand.request_pending = true;
    stand.request_key = std::move(key);
    stand.request_parts_only = !is_whole;
    model_stand_begin_load(ui, stand);
    return nullptr;
}

void model_stand_begin_load(Ui& ui, ModelStand& stand)
{
    if (!stand.ready || ui.renderer == nullptr || ui.packs == nullptr)
        return;
    if (stand.job != nullptr) {
        stand_job_advance(ui, stand, stand.upload_budget, false);
        if (stand.job != nullptr)
            return;
    }
    if (!stand.request_pending || stand.fighters.builds.empty())
        return;
    stand.request_pending = false;

    FighterBuild& row = stand.fighters.builds.back();
    const std::array<std::int32_t, 8>& p = stand.request_parts;
    row.body = p[0];
    row.leg = p[1];
    for (std::size_t w = 0; w < 4; ++w)
        row.weapons[w] = p[2 + w];
    row.colour = p[6];
    row.sticker = p[7];
    row.name = stand.request_row_name;

    auto job = std::make_unique<StandLoadJob>();
    job->key = stand.request_key;
    job->parts_only = stand.request_parts_only;
    job->start_ns = perf_now_ns();
    stand_job_start(ui, stand, std::move(job), true);
}

void finish_stand_load(Ui& ui, ModelStand& stand)
{
    while (stand.job != nullptr) {
        if (stand.job->result.valid())
            stand.job->result.wait();
        stand_job_advance(ui, stand, SIZE_MAX, true);
    }
}

void model_stand_wait(Ui& ui, ModelStand& stand)
{
    stand.request_pending = false;
    finish_stand_load(ui, stand);
}
