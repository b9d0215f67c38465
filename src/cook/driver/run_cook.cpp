/*
 * Runs a cook as two parallel passes over one shared run record: packs first, then the textures of
 * all the packs that gathered well. A pack is written by whichever worker finishes its last piece
 * of work, so writing overlaps with cooking. Failures are kept in each pack's job while the
 * workers run and are printed by the calling thread afterwards, in list order. The converters, the
 * writer and the thread starter all come in through the steps.
 */
#include "cook/driver/run_cook.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include <SDL3/SDL_log.h>

#include "base/whole_file_write.h"
#include "cook/codec/block_encoders.h"
#include "cook/driver/cook_thread_count.h"
#include "cook/driver/texture_job.h"

namespace {

constexpr double kBytesPerMegabyte = 1048576.0;

// The state both passes share. Each job is touched only by the worker of its index in the
// first pass; in the second each worker fills only its own texture's slots, and the one
// whose decrement empties a job's pending count writes it.
struct CookRun {
    const CookSteps& steps;
    const CookOptions& options;
    const CookPlan& plan;
    const CoreTables* core;
    // Sized once and never grown: a job holds an atomic, so it can be neither copied nor moved,
    // and workers keep references into this vector.
    std::vector<PackCookJob> jobs;
    std::vector<TextureJob> texture_jobs;
    std::atomic<std::uint64_t> bytes = 0;
    std::atomic<std::int32_t> written = 0;
    std::string start_error; // the first worker that could not start, for one line
    int started_threads = 0;
};

// Relaxed order is enough because the flag carries no other data with it; a null flag means the
// cook can't be cancelled.
bool cancelled(const CookOptions& options)
{
    return options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed);
}

// Reached once at most for a job: from the first pass when it has no textures, otherwise from the
// texture worker that ends its count. The fallback message is set only when the write step left
// none, so a failed pack always has a reason to print.
void write_finished_pack(CookRun& run, PackCookJob& job)
{
    if (cancelled(run.options) || !job.error.empty()) {
        return;
    }
    std::uint64_t bytes = 0;
    if (run.steps.write(run.options, run.plan, job, bytes)) {
        run.bytes.fetch_add(bytes, std::memory_order_relaxed);
        run.written.fetch_add(1, std::memory_order_relaxed);
    } else if (job.error.empty()) {
        job.error = "can't write the pack";
    }
}

void run_cook_gather_worker(CookRun& run, int index)
{
    if (cancelled(run.options)) {
        return;
    }
    PackCookJob& job = run.jobs[static_cast<std::size_t>(index)];
    if (!run.steps.gather(run.options, run.plan, run.core, job)) {
        if (job.error.empty()) {
            job.error = "can't gather the pack's entries";
        }
        return;
    }
    // A pack without textures gets no item in the second pass, so nothing later would write it.
    if (job.textures.empty()) {
        write_finished_pack(run, job);
    }
}

void run_cook_texture_worker_run(CookRun& run, PackCookJob& job, std::size_t j)
{
    const PackTexture& texture = job.textures[j];
    const std::string path = run.options.data_folder + "/" + texture.name;
    std::string& error = job.texture_errors[j];
    // A failure stays in the texture's own slot, not in job.error, which other workers of the same
    // pack could be touching; the write step sees the slots once all are done.
    if (!run.steps.cook_texture(path, find_texture_entry(run.plan.textures, texture.name), texture.make_mips,
                                job.cooked[j], error) &&
        error.empty()) {
        error = "can't cook " + path;
    }
}

void run_cook_texture_worker(CookRun& run, int index)
{
    const TextureJob item = run.texture_jobs[static_cast<std::size_t>(index)];
    PackCookJob& job = run.jobs[static_cast<std::size_t>(item.job)];
    // A cancelled cook skips the work but still counts down. With pending at 3 the decrements
    // return 3, 2 and 1, and the worker that gets 1 writes the pack; this needs pending to equal
    // the number of textures when the pass starts.
    if (!cancelled(run.options)) {
        run_cook_texture_worker_run(run, job, static_cast<std::size_t>(item.texture));
    }
    // Release and acquire: the worker that takes the count to 0 sees every other slot.
    if (job.pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        write_finished_pack(run, job);
    }
}

void run_pass(CookRun& run, int count, int threads, void (*worker)(CookRun&, int))
{
    std::string start_error;
    const int ran = parallel_for(
        count, threads, [&run, worker](int index) { worker(run, index); }, run.steps.start_worker,
        start_error);
    // Only the first pass with a start failure is kept, so the text and the thread count in the
    // log line belong together. The workers are joined by now, so no lock is needed.
    if (!start_error.empty() && run.start_error.empty()) {
        run.start_error = start_error;
        run.started_threads = ran;
    }
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    const auto ticks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    return static_cast<double>(ticks.count()) / 1e9;
}

} // namespace

bool run_cook(const CookOptions& options, const CookPlan& plan, const CoreTables* core,
              const std::vector<const PackPlan*>& list, CookReport& report, std::string& error)
{
    return run_cook(default_cook_steps(), options, plan, core, list, report, error);
}

bool run_cook(const CookSteps& steps, const CookOptions& options, const CookPlan& plan,
              const CoreTables* core, const std::vector<const PackPlan*>& list, CookReport& report,
              std::string& error)
{
    const auto start = std::chrono::steady_clock::now();
    error.clear();
    const int threads = cook_thread_count(options.thread_count, cook_available_cores());
    // A folder that can't be made shows up as the pack writes' own failures.
    std::error_code ignored;
    std::filesystem::create_directories(options.packs_folder, ignored);
    prepare_block_encoders();

    CookRun run{steps, options, plan, core, std::vector<PackCookJob>(list.size()), {}, 0, 0, {}, 0};
    for (std::size_t i = 0; i < list.size(); ++i) {
        run.jobs[i].plan = list[i];
    }
    if (!options.quiet && !list.empty()) {
        std::printf("cook: %zu of %zu packs to %s on %d threads\n", list.size(), plan.packs.size(),
                    options.packs_folder.c_str(), threads);
        std::fflush(stdout);
    }

    run_pass(run, static_cast<int>(run.jobs.size()), threads, run_cook_gather_worker);

    // The first pass has joined its threads, so the jobs can be read freely. If job 0 has two
    // textures, job 1 failed and job 2 has one, the items are (0,0), (0,1) and (2,0); a failed
    // job's count is never touched and its pack never written.
    for (std::size_t i = 0; i < run.jobs.size(); ++i) {
        const PackCookJob& job = run.jobs[i];
        if (!job.error.empty()) {
            continue;
        }
        for (std::size_t j = 0; j < job.textures.size(); ++j) {
            run.texture_jobs.push_back(
                TextureJob{static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)});
        }
    }
    const int texture_count = static_cast<int>(run.texture_jobs.size());
    run_pass(run, texture_count, threads, run_cook_texture_worker);

    if (!run.start_error.empty()) {
        SDL_Log("cook: can't start every worker thread (%s); going on with %d of %d", run.start_error.c_str(),
                run.started_threads, threads);
    }

    const std::int32_t written = run.written.load();
    const std::uint64_t bytes = run.bytes.load();
    // The plan's size is assigned while the totals below are added, so one report can gather
    // several cooks. The texture total counts the items listed for the second pass, whether or not
    // they cooked.
    report.plan_packs = static_cast<std::int32_t>(plan.packs.size());
    report.packs += written;
    report.textures += texture_count;
    report.bytes += bytes;
    report.seconds += seconds_since(start);

    if (cancelled(options)) {
        error = "cancelled";
        return false;
    }
    for (const PackCookJob& job : run.jobs) {
        if (job.error.empty()) {
            continue;
        }
        SDL_Log("cook: %s: %s", job.plan->name.c_str(), job.error.c_str());
        // Jobs stand in list order, so the error returned doesn't depend on which worker finished
        // first.
        if (error.empty()) {
            error = job.plan->name + ": " + job.error;
        }
    }
    // The packs and their checks went out unsynced: one sync for them all. A pack that a crash
    // tears before it lands doesn't match its check and is cooked again.
    std::string sync_error;
    if (written > 0 && !sync_file_system(options.packs_folder, sync_error)) {
        SDL_Log("cook: %s", sync_error.c_str());
        if (error.empty()) {
            error = sync_error;
        }
    }
    if (!options.quiet && !list.empty()) {
        std::printf("cook: %d packs, %d textures, %.1f MB in %.2f s\n", written, texture_count,
                    static_cast<double>(bytes) / kBytesPerMegabyte, seconds_since(start));
        std::fflush(stdout);
    }
    return error.empty();
}
