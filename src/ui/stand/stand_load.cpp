#include "ui/stand/stand_load.h"

#include <SDL3/SDL_log.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <system_error>
#include <utility>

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
    std::fprintf(stderr, "model stand: %s\n", error.c_str());
    stand.failed_keys.insert(key);
}

double stand_ms(std::uint64_t from, std::uint64_t to)
{
    return double(to - from) / 1.0e6;
}

// The load's thread: a throw fails the load as a false result would, so nothing reaches
// the game thread's wait but the bool.
bool stand_load_task(const StandLoadCalls::Read& read, SceneFighter& fighter, FighterLoadPlan& request)
{
    try {
        return read(fighter, request);
    } catch (const std::exception& e) {
        request.error = std::string("load failed: ") + e.what();
    } catch (...) {
        request.error = "load failed: unknown error";
    }
    return false;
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
        std::future<bool>& result = stand.job->result;
        if (result.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            finish_stand_load(ui, stand);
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
    job->start_ns = perf_now_ns();
    std::string error;
    const int row_index = int(stand.fighters.builds.size()) - 1;
    if (!stand.calls.plan(*job->fighter, *job->request, stand.fighters, row_index, stand.manifest, *ui.packs,
                          error, stand.request_parts_only)) {
        stand_load_failed(stand, job->key, error);
        return;
    }
    // The task holds its own copies: the thread never touches the stand.
    SceneFighter* fighter = job->fighter.get();
    FighterLoadPlan* request = job->request.get();
    StandLoadCalls::Read read = stand.calls.read;
    std::string start_error = "no thread";
    try {
        job->result =
            stand.calls.start([read, fighter, request] { return stand_load_task(read, *fighter, *request); });
    } catch (const std::exception& e) {
        start_error = e.what();
    }
    if (!job->result.valid()) {
        stand.calls.release(*job->request, *ui.packs);
        stand_load_failed(stand, job->key, "can't start the load: " + start_error);
        return;
    }
    stand.job = std::move(job);
}

void finish_stand_load(Ui& ui, ModelStand& stand)
{
    std::unique_ptr<StandLoadJob> job = std::move(stand.job);
    if (job == nullptr)
        return;
    bool ok = false;
    if (job->result.valid()) {
        ok = job->result.get();
        job->result = std::future<bool>();
    }
    if (ok && ui.renderer == nullptr) {
        // Nothing to upload to: the machine is dropped but its key is not failed, so a
        // lookup with a renderer again loads it then.
    } else if (ok) {
        const std::uint64_t upload_start = perf_now_ns();
        stand.calls.upload(*job->fighter, *job->request, *ui.renderer, stand.textures);
        const std::uint64_t end = perf_now_ns();
        SDL_Log("load: stand machine %s in %.1f ms (its upload %.1f ms)", job->key.c_str(),
                stand_ms(job->start_ns, end), stand_ms(upload_start, end));
        if (stand.loaded.count(job->key) == 0)
            stand.loaded.emplace(job->key, std::move(job->fighter));
    } else {
        stand_load_failed(stand, job->key, job->request->error);
    }
    if (ui.packs != nullptr)
        stand.calls.release(*job->request, *ui.packs);
}

void model_stand_wait(Ui& ui, ModelStand& stand)
{
    stand.request_pending = false;
    if (stand.job == nullptr)
        return;
    if (stand.job->result.valid())
        stand.job->result.wait();
    finish_stand_load(ui, stand);
}
