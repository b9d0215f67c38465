// The whole cook of the sample data folder at --scale 20 (about 300 pictures over about 20
// packs) on 1, 2, 4 and 8 threads: wall time, read the "min" rows; the goal is 4 threads at
// least 3x faster than 1 on a machine with 4 or more cores (the "cores" counter). Peak
// resident memory of one cook at --scale 10 and 20, each in a child process of its own: it
// should not grow with the number of packs, as each pack is freed once written. Warm start:
// PackLibrary::open on the cooked folder beside a stat() of the core pack's sources, as the
// pack-open benchmark does; the goal is under 3x.
//
// As a user meets it: the whole first cook of a folder of the mass of a real game's
// textures (--scale 42: 630 pictures, 504 of them 256 x 256 to 1024 x 1024, and the
// tables) on 1 and 8 threads, wall and CPU time; the 8-thread row's speedup counter is
// the 1-thread wall time over its own (goal: at least 5). The 1-thread row also times
// each step of the texture cook alone over the plan's pictures, as shares of the whole
// cook's CPU time: decode_share (loading the pictures), texture_share (the whole texture
// cook: decode, mip levels and block encoding; goal: at least 0.85) and rest_share.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench_repeat.h"
#include "cook/codec/bc1_block.h"
#include "cook/codec/bc7_block.h"
#include "cook/driver/build_cook_plan.h"
#include "cook/driver/cook_pack_textures.h"
#include "cook/driver/cook_packs.h"
#include "cook/driver/core_tables.h"
#include "cook/readers/cook_image.h"
#include "cook/readers/load_picture.h"
#include "make_sample_data/sample_data.h"
#include "packs/pack_file.h"
#include "packs/pack_file_path.h"
#include "packs/pack_library.h"
#include "stat_files.h"

namespace {

namespace fs = std::filesystem;

struct SampleFolder {
    fs::path root;
    std::string data;

    explicit SampleFolder(int scale)
    {
        root = fs::temp_directory_path() /
               ("quarrytide-bench-cook-" + std::to_string(scale) + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        data = (root / "data").string();
        SampleDataOptions options;
        options.folder = data;
        options.scale = scale;
        std::string summary, error;
        if (!make_sample_data(options, summary, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
    }
    ~SampleFolder() { fs::remove_all(root); }

    CookOptions options(const std::string& packs, int threads) const
    {
        CookOptions o;
        o.data_folder = data;
        o.packs_folder = (root / packs).string();
        o.thread_count = threads;
        o.force = true;
        o.quiet = true;
        return o;
    }
};

SampleFolder& sample(int scale)
{
    static std::map<int, std::unique_ptr<SampleFolder>> folders;
    std::unique_ptr<SampleFolder>& slot = folders[scale];
    if (!slot) {
        slot = std::make_unique<SampleFolder>(scale);
    }
    return *slot;
}

void bm_cook_whole(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const SampleFolder& f = sample(20);
    const CookOptions options = f.options("packs", threads);
    CookReport report;
    for (auto _ : state) {
        report = CookReport{};
        std::string error;
        if (!cook_packs(options, report, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
    state.counters["packs"] = report.packs;
    state.counters["textures"] = report.textures;
}

// One cook in a child process, whose peak resident size the parent reads on its exit.
void bm_cook_peak_memory(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    const SampleFolder& f = sample(scale);
    const CookOptions options = f.options("packs_memory", 4);
    double peak_mb = 0;
    for (auto _ : state) {
        const pid_t child = ::fork();
        if (child == 0) {
            CookReport report;
            std::string error;
            ::_exit(cook_packs(options, report, error) ? 0 : 1);
        }
        int status = 0;
        struct rusage usage {};
        if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the cook in the child process failed");
            break;
        }
        peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    state.counters["peak_MB"] = peak_mb;
}

std::vector<std::string> core_source_paths(const SampleFolder& f, const std::string& packs)
{
    PackFile core;
    std::string error;
    std::vector<std::string> paths;
    if (!pack_file_open(pack_file_path(packs, "core"), core, error)) {
        return paths;
    }
    for (std::uint32_t i = 0; i < core.source_count(); ++i) {
        paths.push_back(f.data + "/" + pack_file_name_at(core, core.sources[i].name_offset));
    }
    return paths;
}

const std::string& cooked_once()
{
    static const std::string packs = [] {
        const SampleFolder& f = sample(20);
        const CookOptions options = f.options("packs_warm", 0);
        CookReport report;
        std::string error;
        if (!cook_packs(options, report, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        return options.packs_folder;
    }();
    return packs;
}

void bm_open_warm(benchmark::State& state)
{
    const std::string& packs = cooked_once();
    PackLibrary library;
    std::string error;
    for (auto _ : state) {
        if (!library.open(sample(20).data, packs, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
}

void bm_stat_core_sources(benchmark::State& state)
{
    const std::vector<std::string> paths = core_source_paths(sample(20), cooked_once());
    qt_bench::stat_every_file(state, paths);
}

double cpu_seconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

constexpr int kUserScale = 42;

void bm_cook_as_a_user(benchmark::State& state)
{
    static double one_thread_wall = 0.0;
    const int threads = static_cast<int>(state.range(0));
    const SampleFolder& f = sample(kUserScale);
    const CookOptions options = f.options("packs_user", threads);
    CookReport report;
    double wall = 0.0;
    double cpu = 0.0;
    for (auto _ : state) {
        report = CookReport{};
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = cpu_seconds();
        if (!cook_packs(options, report, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        cpu += cpu_seconds() - cpu_start;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    wall /= static_cast<double>(state.iterations());
    cpu /= static_cast<double>(state.iterations());
    state.counters["wall_s"] = wall;
    state.counters["cpu_s"] = cpu;
    state.counters["textures"] = report.textures;
    if (threads == 1) {
        one_thread_wall = wall;
        // Each step alone over the plan's pictures, on this thread.
        CoreTables plan;
        std::string error;
        if (!build_cook_plan(options, plan, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        bc1_encoder_init(0);
        bc7_encoder_init();
        double decode = 0.0;
        double texture = 0.0;
        for (const CookPlanTexture& t : plan.textures) {
            const std::string path = f.data + "/" + t.name;
            const double a = cpu_seconds();
            CookImage image;
            load_picture(path, image, error);
            const double b = cpu_seconds();
            CookedTexture cooked;
            cook_pack_textures(path, &t, true, cooked, error);
            const double c = cpu_seconds();
            decode += b - a;
            texture += c - b;
        }
        state.counters["pictures"] = static_cast<double>(plan.textures.size());
        state.counters["decode_share"] = cpu > 0 ? decode / cpu : 0;
        state.counters["texture_share"] = cpu > 0 ? texture / cpu : 0;
        state.counters["rest_share"] = cpu > 0 ? 1.0 - texture / cpu : 0;
    } else if (one_thread_wall > 0 && wall > 0) {
        state.counters["speedup"] = one_thread_wall / wall;
    }
}

void three_times(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

} // namespace

BENCHMARK(bm_cook_whole)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Apply(three_times);
BENCHMARK(bm_cook_as_a_user)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(bm_cook_peak_memory)->Arg(10)->Arg(20)->Unit(benchmark::kSecond)->UseRealTime()->Apply(three_times);
BENCHMARK(bm_open_warm)->Unit(benchmark::kMicrosecond)->Apply(qt_bench::repeated);
BENCHMARK(bm_stat_core_sources)->Unit(benchmark::kMicrosecond)->Apply(qt_bench::repeated);
BENCHMARK_MAIN();
