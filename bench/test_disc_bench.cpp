// The made-up disc: writing its folder, XISO and sparse full image beside cp --sparse=always
// of the same files (goal: within 3x), opening plus recognising the XISO beside Python
// reading default.xbe and the directory tables from the same image (goal: within 2x), and the
// first run's job on the XISO split into its families, its cook and the driver's own time
// (goal: the driver under 5% of the run), beside cat reading the image. And the whole first
// run on the larger copies (make_test_disc --scale) with each family's share and the syncs'
// count and time (goal: at most 20 fsync calls at any scale), beside cat reading the same
// image and beside the cook of the same data folder alone.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench_repeat.h"
#include "cook/driver/asset_cook.h"
#include "cook/driver/cook_packs.h"
#include "make_test_disc/disc_forms.h"
#include "make_test_disc/make_test_disc.h"
#include "packs/pack_cook.h"
#include "setup/first_run/family_table.h"
#include "setup/first_run/setup_job.h"
#include "setup/game_disc.h"
#include "sync_count.h"

namespace {

// Everything the benchmarks write, removed when the program ends rather than between
// timed runs: ext4 without a journal passes over every inode freed in the last minute or so
// each time it creates a file, so a deletion just before a timed run slows every file it
// creates. Only a tree a killed run left behind is removed at the start.
class DiscBenchDir {
public:
    DiscBenchDir() : path_(std::filesystem::temp_directory_path() / "qt_bench_test_disc")
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~DiscBenchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    DiscBenchDir(const DiscBenchDir&) = delete;
    DiscBenchDir& operator=(const DiscBenchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& disc_bench_dir()
{
    static const DiscBenchDir dir;
    return dir.path();
}

const std::vector<TestDiscFile>& disc_bench_files()
{
    static const std::vector<TestDiscFile> files = [] {
        std::vector<TestDiscFile> built;
        std::string error;
        if (!build_test_disc(1, built, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        return built;
    }();
    return files;
}

// The three forms written once, as the copy's source and the recognition's input.
const std::filesystem::path& disc_bench_source()
{
    static const std::filesystem::path source = [] {
        const std::filesystem::path d = disc_bench_dir() / "source";
        std::string error;
        if (!write_game_folder((d / "game").string(), disc_bench_files(), error) ||
            !write_disc_image((d / "disc.xiso").string(), disc_bench_files(), 0, error) ||
            !write_disc_image((d / "disc-full.iso").string(), disc_bench_files(), 0x18300000, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        return d;
    }();
    return source;
}

double disc_bench_seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_TestDiscWriteThreeForms(benchmark::State& state)
{
    const std::vector<TestDiscFile>& files = disc_bench_files();
    const std::filesystem::path out = disc_bench_dir() / "written";
    for (auto _ : state) {
        std::filesystem::remove_all(out);
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        if (!write_game_folder((out / "game").string(), files, error) ||
            !write_disc_image((out / "disc.xiso").string(), files, 0, error) ||
            !write_disc_image((out / "disc-full.iso").string(), files, 0x18300000, error))
            state.SkipWithError(error.c_str());
        state.SetIterationTime(disc_bench_seconds(start));
    }
}
BENCHMARK(BM_TestDiscWriteThreeForms)->Apply(qt_bench::repeated_runs);

void BM_CopyThreeFormsSparse(benchmark::State& state)
{
    const std::filesystem::path& source = disc_bench_source();
    const std::filesystem::path out = disc_bench_dir() / "copied";
    const std::string command = "cp -r --sparse=always '" + (source / "game").string() + "' '" +
                                (source / "disc.xiso").string() + "' '" +
                                (source / "disc-full.iso").string() + "' '" + out.string() + "'";
    for (auto _ : state) {
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("cp failed");
        state.SetIterationTime(disc_bench_seconds(start));
    }
}
BENCHMARK(BM_CopyThreeFormsSparse)->Apply(qt_bench::repeated_runs);

void BM_TestDiscOpenAndRecognise(benchmark::State& state)
{
    const std::string image = (disc_bench_source() / "disc.xiso").string();
    setenv("GRAVELSTORM_DEV_RELEASE", test_disc_release_key(disc_bench_files().front().bytes).c_str(), 1);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        GameDisc disc;
        SourceFailure failure = SourceFailure::none;
        std::string message;
        if (!check_game_source(disc, image, failure, message))
            state.SkipWithError(message.c_str());
        benchmark::DoNotOptimize(disc.assets.size());
        state.SetIterationTime(disc_bench_seconds(start));
    }
    unsetenv("GRAVELSTORM_DEV_RELEASE");
}
BENCHMARK(BM_TestDiscOpenAndRecognise)->Apply(qt_bench::repeated_runs);

// Standard output and error go to files while a job runs: the driver's timing lines are read
// back from the one, the families' log would drown the report in the other.
class DiscBenchOutputs {
public:
    DiscBenchOutputs(const std::filesystem::path& out, const std::filesystem::path& err)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        saved_out_ = dup(1);
        saved_err_ = dup(2);
        redirect(out, 1);
        redirect(err, 2);
    }
    ~DiscBenchOutputs()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(saved_out_, 1);
        dup2(saved_err_, 2);
        close(saved_out_);
        close(saved_err_);
    }
    DiscBenchOutputs(const DiscBenchOutputs&) = delete;
    DiscBenchOutputs& operator=(const DiscBenchOutputs&) = delete;

private:
    static void redirect(const std::filesystem::path& path, int fd)
    {
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file >= 0) {
            dup2(file, fd);
            close(file);
        }
    }

    int saved_out_ = -1;
    int saved_err_ = -1;
};

// Each family's own seconds in the job below: the job runs a copy of the family table whose
// rows call the real family through one of these, so the driver's work around them (the
// recognition, the manifest files, the join, the thread) is what the clock leaves over.
constexpr std::size_t kDiscBenchMostFamilies = 32;
std::array<ExtractRun, kDiscBenchMostFamilies> g_disc_bench_runs{};
std::array<double, kDiscBenchMostFamilies> g_disc_bench_family_seconds{};

template <std::size_t I>
bool disc_bench_timed_family(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    const auto start = std::chrono::steady_clock::now();
    const bool ok = g_disc_bench_runs[I](disc, context, manifest);
    g_disc_bench_family_seconds[I] += disc_bench_seconds(start);
    return ok;
}

template <std::size_t... I>
constexpr std::array<ExtractRun, sizeof...(I)> disc_bench_trampolines(std::index_sequence<I...>)
{
    return {&disc_bench_timed_family<I>...};
}

// The family table with each row's run timed into g_disc_bench_family_seconds (cleared);
// empty when it has more rows than there are clocks.
std::vector<ExtractFamily> disc_bench_timed_families()
{
    const std::span<const ExtractFamily> families = family_table();
    if (families.size() > kDiscBenchMostFamilies)
        return {};
    static constexpr auto trampolines =
        disc_bench_trampolines(std::make_index_sequence<kDiscBenchMostFamilies>());
    std::vector<ExtractFamily> timed(families.begin(), families.end());
    for (std::size_t i = 0; i < timed.size(); ++i) {
        g_disc_bench_runs[i] = families[i].run;
        timed[i].run = trampolines[i];
    }
    g_disc_bench_family_seconds.fill(0);
    return timed;
}

// The program's cook, its own seconds counted.
class DiscBenchTimedCook : public PackCook {
public:
    bool cook_packs(const CookOptions& options, CookReport& report, std::string& error) override
    {
        const qt_bench::SyncTally before = qt_bench::sync_tally();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = cook_.cook_packs(options, report, error);
        seconds += disc_bench_seconds(start);
        sync_seconds += qt_bench::sync_tally_since(before).seconds;
        return ok;
    }
    bool cook_named_packs(const CookOptions& options, const CookPlan& plan,
                          const std::vector<std::string>& names, CookReport& report,
                          std::string& error) override
    {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = cook_.cook_named_packs(options, plan, names, report, error);
        seconds += disc_bench_seconds(start);
        return ok;
    }

    double seconds = 0;
    double sync_seconds = 0; // inside the cook's syncs

private:
    AssetCook cook_;
};

// The whole job as the setup window runs it: recognition, the 17 families into a fresh data
// folder, the join and the cook. Counters: each family's seconds and the cook's, and the
// driver's own (the rest of the run) with its share of the run: goal under 5%. Beside it
// BM_CatTheXiso reads the same image once. Run the two apart from the benchmarks that write
// and delete the three forms (--benchmark_filter='FirstRun|Cat'), whose deletions would slow
// its files as above, and a minute after an earlier run of the program ended.
void BM_TestDiscFirstRunOnTheXiso(benchmark::State& state)
{
    const std::string image = (disc_bench_source() / "disc.xiso").string();
    setenv("GRAVELSTORM_DEV_RELEASE", test_disc_release_key(disc_bench_files().front().bytes).c_str(), 1);
    const std::filesystem::path out = disc_bench_dir() / "first-run.out";
    const std::vector<ExtractFamily> timed = disc_bench_timed_families();
    if (timed.empty()) {
        state.SkipWithError("more families than the benchmark's clocks");
        return;
    }
    double run_seconds = 0;
    double cook_seconds = 0;
    // A fresh folder per run, as on a first start: the last run's files stay until the
    // program ends (see DiscBenchDir).
    static int run_number = 0;
    for (auto _ : state) {
        const std::filesystem::path data = disc_bench_dir() / ("first-run-" + std::to_string(run_number++));
        SetupJob job;
        DiscBenchTimedCook cook;
        job.cook = &cook;
        job.families = timed;
        job.data_dir = data.string();
        job.cooked_dir = data.string() + "-packs";
        job.free_space = [](const std::string&) { return std::uint64_t{100'000'000'000}; };
        job.source_path = image;
        double seconds = 0;
        {
            const DiscBenchOutputs outputs(out, disc_bench_dir() / "first-run.log");
            const auto start = std::chrono::steady_clock::now();
            setup_job_run(job);
            seconds = disc_bench_seconds(start);
        }
        state.SetIterationTime(seconds);
        run_seconds += seconds;
        cook_seconds += cook.seconds;
        if (!std::filesystem::exists(data / "manifest.sexp"))
            state.SkipWithError("the job wrote no manifest");
    }
    double family_total = 0;
    for (std::size_t i = 0; i < timed.size(); ++i) {
        family_total += g_disc_bench_family_seconds[i];
        state.counters[timed[i].name] =
            benchmark::Counter(g_disc_bench_family_seconds[i], benchmark::Counter::kAvgIterations);
    }
    const double driver = run_seconds - family_total - cook_seconds;
    state.counters["families_s"] = benchmark::Counter(family_total, benchmark::Counter::kAvgIterations);
    state.counters["cook_s"] = benchmark::Counter(cook_seconds, benchmark::Counter::kAvgIterations);
    state.counters["driver_s"] = benchmark::Counter(driver, benchmark::Counter::kAvgIterations);
    state.counters["driver_pct"] = run_seconds > 0 ? 100.0 * driver / run_seconds : 0.0;
    unsetenv("GRAVELSTORM_DEV_RELEASE");
}
BENCHMARK(BM_TestDiscFirstRunOnTheXiso)->Apply(qt_bench::repeated_runs);

// The same image read once from a warm page cache: the least a first run must spend on it.
void BM_CatTheXiso(benchmark::State& state)
{
    const std::string command = "cat '" + (disc_bench_source() / "disc.xiso").string() + "' > /dev/null";
    if (std::system(command.c_str()) != 0)
        state.SkipWithError("cat failed");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("cat failed");
        state.SetIterationTime(disc_bench_seconds(start));
    }
}
BENCHMARK(BM_CatTheXiso)->Apply(qt_bench::repeated_runs);

// The larger copies, one XISO a scale written once, with their keys.
struct ScaledCopy {
    std::filesystem::path image;
    std::string key;
    std::uint64_t bytes = 0;
};

const ScaledCopy& scaled_copy(int scale)
{
    static std::map<int, ScaledCopy> copies;
    if (const auto found = copies.find(scale); found != copies.end())
        return found->second;
    ScaledCopy& copy = copies[scale];
    const std::filesystem::path folder = disc_bench_dir() / ("scale-" + std::to_string(scale));
    copy.image = folder / "disc.xiso";
    std::filesystem::create_directories(folder);
    std::vector<TestDiscFile> files;
    std::string placements;
    std::string error;
    if (!build_test_disc(1, static_cast<std::uint32_t>(scale), files, placements, error) ||
        !write_disc_image(copy.image.string(), files, 0, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return copy;
    }
    copy.key = test_disc_release_key(files.front().bytes);
    std::error_code ignored;
    copy.bytes = std::filesystem::file_size(copy.image, ignored);
    return copy;
}

// The whole first run's job on one scale's copy into data, its packs beside it, output kept
// in files; its cook's seconds and sync seconds added to cook. False when no manifest came.
bool scaled_first_run(const ScaledCopy& copy, const std::vector<ExtractFamily>& families,
                      const std::filesystem::path& data, DiscBenchTimedCook& cook, double& seconds)
{
    SetupJob job;
    job.cook = &cook;
    job.families = families;
    job.data_dir = data.string();
    job.cooked_dir = data.string() + "-packs";
    job.free_space = [](const std::string&) { return std::uint64_t{100'000'000'000}; };
    job.source_path = copy.image.string();
    {
        const DiscBenchOutputs outputs(disc_bench_dir() / "scaled.out", disc_bench_dir() / "scaled.log");
        const auto start = std::chrono::steady_clock::now();
        setup_job_run(job);
        seconds = disc_bench_seconds(start);
    }
    return std::filesystem::exists(data / "manifest.sexp") &&
           job.state.load() == static_cast<std::int32_t>(SetupState::done);
}

void scaled_remove(const std::filesystem::path& data)
{
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    std::filesystem::remove_all(data.string() + "-packs", ignored);
}

void scaled_sync_counters(benchmark::State& state, const qt_bench::SyncTally& syncs, double run_seconds)
{
    using benchmark::Counter;
    state.counters["fsync"] = Counter(double(syncs.fsync), Counter::kAvgIterations);
    state.counters["fdatasync"] = Counter(double(syncs.fdatasync), Counter::kAvgIterations);
    state.counters["syncfs"] = Counter(double(syncs.syncfs), Counter::kAvgIterations);
    state.counters["sync_file_range"] = Counter(double(syncs.sync_file_range), Counter::kAvgIterations);
    state.counters["sync_s"] = Counter(syncs.seconds, Counter::kAvgIterations);
    state.counters["sync_pct"] = run_seconds > 0 ? 100.0 * syncs.seconds / run_seconds : 0.0;
}

// The whole first run (recognition, the families, the join, the cook) on the copy at the
// scale given, into a fresh folder removed after the run. Counters: each family's share of
// the run in percent, the cook's seconds and share, and the sync calls of the run (counted
// and timed by sync_count.cpp; their seconds are every thread's added, so the cook's
// parallel syncs can add up to more than their wall time). Run beside BM_CatAtScale and
// BM_CookAloneAtScale: --benchmark_filter=AtScale --benchmark_enable_random_interleaving=true.
void BM_FirstRunAtScale(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    const ScaledCopy& copy = scaled_copy(scale);
    if (copy.key.empty()) {
        state.SkipWithError("the copy wasn't written");
        return;
    }
    setenv("GRAVELSTORM_DEV_RELEASE", copy.key.c_str(), 1);
    const std::vector<ExtractFamily> timed = disc_bench_timed_families();
    if (timed.empty()) {
        state.SkipWithError("more families than the benchmark's clocks");
        return;
    }
    double run_seconds = 0;
    double cook_seconds = 0;
    double cook_sync_seconds = 0;
    qt_bench::SyncTally syncs;
    static int run_number = 0;
    for (auto _ : state) {
        const std::filesystem::path data = disc_bench_dir() / ("scaled-run-" + std::to_string(run_number++));
        DiscBenchTimedCook cook;
        const qt_bench::SyncTally before = qt_bench::sync_tally();
        double seconds = 0;
        const bool done = scaled_first_run(copy, timed, data, cook, seconds);
        const qt_bench::SyncTally spent = qt_bench::sync_tally_since(before);
        state.SetIterationTime(seconds);
        scaled_remove(data);
        if (!done) {
            state.SkipWithError("the first run didn't finish");
            break;
        }
        run_seconds += seconds;
        cook_seconds += cook.seconds;
        cook_sync_seconds += cook.sync_seconds;
        syncs.fsync += spent.fsync;
        syncs.fdatasync += spent.fdatasync;
        syncs.syncfs += spent.syncfs;
        syncs.sync_file_range += spent.sync_file_range;
        syncs.seconds += spent.seconds;
    }
    using benchmark::Counter;
    for (std::size_t i = 0; i < timed.size(); ++i) {
        state.counters[std::string(timed[i].name) + "_pct"] =
            run_seconds > 0 ? 100.0 * g_disc_bench_family_seconds[i] / run_seconds : 0.0;
    }
    state.counters["cook_s"] = Counter(cook_seconds, Counter::kAvgIterations);
    state.counters["cook_pct"] = run_seconds > 0 ? 100.0 * cook_seconds / run_seconds : 0.0;
    state.counters["cook_sync_s"] = Counter(cook_sync_seconds, Counter::kAvgIterations);
    state.counters["image_MB"] = double(copy.bytes) / 1e6;
    scaled_sync_counters(state, syncs, run_seconds);
    unsetenv("GRAVELSTORM_DEV_RELEASE");
}

// The same image read once from a warm page cache.
void BM_CatAtScale(benchmark::State& state)
{
    const ScaledCopy& copy = scaled_copy(static_cast<int>(state.range(0)));
    const std::string command = "cat '" + copy.image.string() + "' > /dev/null";
    if (copy.key.empty() || std::system(command.c_str()) != 0)
        state.SkipWithError("cat failed");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("cat failed");
        state.SetIterationTime(disc_bench_seconds(start));
    }
}

// The cook alone of one first run's data folder (made once, untimed) into a fresh packs
// folder each run, with its sync calls.
void BM_CookAloneAtScale(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    const ScaledCopy& copy = scaled_copy(scale);
    const std::filesystem::path data = disc_bench_dir() / ("scaled-data-" + std::to_string(scale));
    if (!std::filesystem::exists(data / "manifest.sexp")) {
        setenv("GRAVELSTORM_DEV_RELEASE", copy.key.c_str(), 1);
        DiscBenchTimedCook cook;
        double seconds = 0;
        const bool done =
            !copy.key.empty() &&
            scaled_first_run(copy, std::vector<ExtractFamily>(family_table().begin(), family_table().end()),
                             data, cook, seconds);
        unsetenv("GRAVELSTORM_DEV_RELEASE");
        if (!done) {
            state.SkipWithError("the first run didn't finish");
            return;
        }
    }
    double run_seconds = 0;
    qt_bench::SyncTally syncs;
    static int run_number = 0;
    for (auto _ : state) {
        const std::filesystem::path packs =
            disc_bench_dir() / ("scaled-packs-" + std::to_string(run_number++));
        CookOptions options;
        options.data_folder = data.string();
        options.packs_folder = packs.string();
        options.thread_count = 0;
        options.quiet = true;
        CookReport report;
        std::string error;
        const qt_bench::SyncTally before = qt_bench::sync_tally();
        bool ok = false;
        double seconds = 0;
        {
            const DiscBenchOutputs outputs(disc_bench_dir() / "scaled.out", disc_bench_dir() / "scaled.log");
            const auto start = std::chrono::steady_clock::now();
            ok = cook_packs(options, report, error);
            seconds = disc_bench_seconds(start);
        }
        const qt_bench::SyncTally spent = qt_bench::sync_tally_since(before);
        state.SetIterationTime(seconds);
        std::error_code ignored;
        std::filesystem::remove_all(packs, ignored);
        if (!ok) {
            state.SkipWithError(error.c_str());
            break;
        }
        run_seconds += seconds;
        syncs.fsync += spent.fsync;
        syncs.fdatasync += spent.fdatasync;
        syncs.syncfs += spent.syncfs;
        syncs.sync_file_range += spent.sync_file_range;
        syncs.seconds += spent.seconds;
    }
    scaled_sync_counters(state, syncs, run_seconds);
}

// The smallest copy, one of about 200 pictures and one of about 1,000; a run at scale 50 takes
// minutes, so the repetitions are the command line's (--benchmark_repetitions=5) and a scale
// is picked with the filter (--benchmark_filter='AtScale/10/').
void scaled_runs(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10)->Arg(50);
    b->ComputeStatistics("min",
                         [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}
BENCHMARK(BM_FirstRunAtScale)->Apply(scaled_runs);
BENCHMARK(BM_CatAtScale)->Apply(scaled_runs);
BENCHMARK(BM_CookAloneAtScale)->Apply(scaled_runs);

// Python reads the descriptor, walks every directory table and reads default.xbe whole, and
// prints how long that took (its start-up isn't counted).
constexpr const char* kDiscBenchPython = R"(
import struct, sys, time
t = time.perf_counter()
f = open(sys.argv[1], 'rb')
def walk(sector, size, parent):
    f.seek(sector * 2048)
    table = f.read(size)
    stack = [0]
    while stack:
        b = stack.pop() * 4
        left, right, sec, n, attr, length = struct.unpack_from('<HHIIBB', table, b)
        if left == 0xFFFF and right == 0xFFFF:
            continue
        name = table[b + 14:b + 14 + length]
        stack += [o for o in (left, right) if 0 < o < 0xFFFF]
        path = parent + b'/' + name if parent else name
        if attr & 0x10:
            walk(sec, n, path)
        elif path.upper() == b'DEFAULT.XBE':
            f.seek(sec * 2048)
            f.read(n)
f.seek(0x10000)
vd = f.read(2048)
walk(*struct.unpack_from('<II', vd, 0x14), b'')
print(time.perf_counter() - t)
)";

void BM_PythonReadsTheSameTables(benchmark::State& state)
{
    const std::filesystem::path script = disc_bench_dir() / "read_tables.py";
    if (FILE* out = std::fopen(script.c_str(), "w")) {
        std::fputs(kDiscBenchPython, out);
        std::fclose(out);
    }
    const std::string command = std::string(QT_DISC_PYTHON) + " '" + script.string() + "' '" +
                                (disc_bench_source() / "disc.xiso").string() + "'";
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        double seconds = 0;
        if (pipe == nullptr || std::fscanf(pipe, "%lf", &seconds) != 1)
            state.SkipWithError("python failed");
        if (pipe != nullptr)
            pclose(pipe);
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_PythonReadsTheSameTables)->Apply(qt_bench::repeated_runs);

} // namespace

BENCHMARK_MAIN();
