// PackLibrary::open over a core pack with 5,000 sources, warm (stamps match, nothing is
// hashed) and cold (every source touched, so every one is hashed once), beside a plain
// stat() of the same 5,000 files (the floor a warm open can reach), and the data hash
// over 100 MB of packs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_repeat.h"
#include "packs/cook_plan_entry.h"
#include "packs/data_hash.h"
#include "packs/pack_file_path.h"
#include "packs/pack_library.h"
#include "packs/pack_writer.h"
#include "stat_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSourceCount = 5000;
constexpr std::size_t kSourceSize = 2048;

// Owns a temporary folder with the data and packs below it, and the plan its packs are written
// from. The destructor deletes the whole tree.
struct Folders {
    fs::path root;
    std::string data;
    std::string packs;
    CookPlan plan;

    explicit Folders(const char* tag)
    {
        root = fs::temp_directory_path() /
               (std::string("quarrytide-bench-") + tag + "-" + std::to_string(::getpid()));
        // A process id can come round again, so anything left under the same name is cleared
        // first.
        fs::remove_all(root);
        data = (root / "data").string();
        packs = (root / "packs").string();
        fs::create_directories(data);
        plan.packs.push_back(PackPlan{"core", {}});
    }
    ~Folders() { fs::remove_all(root); }

    // Stores the plan as it stands now, so all packs must be in it before this call.
    void write_core(std::vector<std::string> sources)
    {
        PackBuilder builder;
        builder.sources = std::move(sources);
        builder.add_entry(pack_kind_cook_plan, -1, "", write_cook_plan(plan));
        write(builder, "core");
    }

    void write(const PackBuilder& builder, const std::string& name)
    {
        std::uint64_t size = 0;
        std::string error;
        // The lookup result is used without a check: name has to be in the plan already. The plan
        // also goes into the hash, so it must not change between writing one pack and the next.
        if (!write_pack_file(builder, pack_file_path(packs, name), data,
                             pack_plan_hash(plan, *find_pack_plan(plan, name)), size, error)) {
            // A failed write ends the whole program, so no benchmark runs on half a data set.
            std::abort();
        }
    }
};

// Created on the first call, shared by the warm, stat and cold benchmarks, and deleted at program
// exit.
Folders& five_thousand_sources()
{
    static Folders folders = [] {
        Folders f("sources");
        std::vector<std::string> names;
        std::string bytes(kSourceSize, 'x');
        for (int i = 0; i < kSourceCount; ++i) {
            // Fifty folders of 100 files each: file 137 goes to dir37/file137.sexp.
            std::string name = "dir" + std::to_string(i % 50) + "/file" + std::to_string(i) + ".sexp";
            fs::create_directories((fs::path(f.data) / name).parent_path());
            // The number after the filler makes each file's content different, and its size a
            // little over 2,048 bytes: file 137 has 2,051.
            std::ofstream(fs::path(f.data) / name, std::ios::binary) << bytes << i;
            names.push_back(std::move(name));
        }
        f.write_core(names);
        return f;
    }();
    return folders;
}

// Sets the modification time of each regular file below data and leaves the access time alone. ns
// counts from the epoch and must not be negative, or the remainder would be no valid nanosecond
// part.
void touch_all(const Folders& f, std::int64_t ns)
{
    const struct timespec times[2] = {{0, UTIME_OMIT},
                                      {static_cast<time_t>(ns / 1000000000), ns % 1000000000}};
    for (const auto& item : fs::recursive_directory_iterator(f.data)) {
        if (item.is_regular_file()) {
            ::utimensat(AT_FDCWD, item.path().c_str(), times, 0);
        }
    }
}

void bm_open_warm(benchmark::State& state)
{
    Folders& f = five_thousand_sources();
    PackLibrary library;
    std::string error;
    for (auto _ : state) {
        if (!library.open(f.data, f.packs, error)) {
            state.SkipWithError(error.c_str());
            // SkipWithError only marks the run as failed; leaving the loop is up to the code.
            break;
        }
    }
}

void bm_stat_sources(benchmark::State& state)
{
    Folders& f = five_thousand_sources();
    std::vector<std::string> paths;
    // The paths are gathered before the timed part, so the walk through the folders is not counted
    // as stat time.
    for (const auto& item : fs::recursive_directory_iterator(f.data)) {
        if (item.is_regular_file()) {
            paths.push_back(item.path().string());
        }
    }
    qt_bench::stat_every_file(state, paths);
}

void bm_open_cold(benchmark::State& state)
{
    Folders& f = five_thousand_sources();
    PackLibrary library;
    std::string error;
    std::int64_t t = 1'700'000'000'000'000'000;
    for (auto _ : state) {
        state.PauseTiming();
        // Runs with the clock paused. Each pass moves the time on by a second, so five passes set
        // 1,700,000,001 to 1,700,000,005 seconds. A repetition starts again at ...001, which still
        // differs from the ...005 left behind; with a single iteration it would not.
        touch_all(f, t += 1'000'000'000);
        state.ResumeTiming();
        if (!library.open(f.data, f.packs, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
}

void bm_data_hash_100mb(benchmark::State& state)
{
    // Static, so repetitions reuse the packs instead of writing them again.
    static Folders f = [] {
        Folders folders("hash");
        const int stages = 4;
        for (int i = 0; i < stages; ++i) {
            // The stage packs join the plan before write_core stores it and before write looks
            // them up by name.
            folders.plan.packs.push_back(PackPlan{"stage0" + std::to_string(i), {}});
        }
        // No sources are listed, so this pack brings no source files to check.
        folders.write_core({});
        std::mt19937_64 random(2);
        for (int i = 0; i < stages; ++i) {
            PackBuilder builder;
            // Four packs of 25 entries of 1 MiB make 104,857,600 bytes. The entries are random
            // bytes under the model set kind: fit for hashing, not for decoding.
            for (int e = 0; e < 25; ++e) {
                std::vector<std::uint8_t> bytes(1u << 20);
                for (auto& b : bytes) {
                    b = static_cast<std::uint8_t>(random());
                }
                builder.add_entry(pack_kind_model_set, e, "", std::move(bytes));
            }
            folders.write(builder, "stage0" + std::to_string(i));
        }
        return folders;
    }();
    PackLibrary library;
    std::string error;
    if (!library.open(f.data, f.packs, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    DataHashStats stats;
    for (auto _ : state) {
        if (!hash_game_packs(library, stats, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    // stats holds the last pass's byte count, which stands for all passes because the packs do not
    // change.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stats.bytes));
}

} // namespace

BENCHMARK(bm_open_warm)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
BENCHMARK(bm_stat_sources)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
// The cold run changes the times of the shared files, so it is registered after the warm and stat
// runs. The fixed count of five also bounds how often all sources are touched.
BENCHMARK(bm_open_cold)->Unit(benchmark::kMillisecond)->Iterations(5)->Apply(qt_bench::repeated);
BENCHMARK(bm_data_hash_100mb)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
BENCHMARK_MAIN();
