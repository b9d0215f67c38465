// The versus machine choice's load of the kept machines, 100 of them, beside the bare read
// and s-expression parse of the same files: the load also lists the folder, checks each
// machine whole and sorts them, so the goal is within 1.5x, and under one 16.7 ms frame.
// Run a Release build: build/release/bench/bench_vs_machines_load

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_repeat.h"
#include "frontend/front_end.h"
#include "frontend/versus/vs_area_select_screen.h"
#include "save/vs_save_store.h"
#include "sexp/sexp_parser.h"

namespace {

constexpr int kBenchKept = 100;

// A scratch save folder of kept machines for the run, removed at exit.
class BenchKeptFolder {
public:
    BenchKeptFolder()
    {
        char name[] = "/tmp/bench_vs_machines.XXXXXX";
        if (mkdtemp(name) == nullptr)
            return;
        slots.folder = name;
        for (int i = 0; i < kBenchKept; ++i) {
            VsSave save;
            save.name = "machine " + std::to_string(i) + " for VS";
            save.written = 1700000000 + i % 13;
            save.body = {std::int16_t(i % 6), std::int8_t(i % 10)};
            save.mech = {45, 12, 33, 40, 41, 42, -1, -1, -1};
            save.pilot = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
            std::string error;
            store_vs_save(slots, save, error);
            files.push_back(vs_save_path(slots.folder, save));
        }
    }
    ~BenchKeptFolder()
    {
        std::error_code ignored;
        if (!slots.folder.empty())
            std::filesystem::remove_all(slots.folder, ignored);
    }
    SaveSlots slots;
    std::vector<std::string> files;
};

BenchKeptFolder& bench_kept()
{
    static BenchKeptFolder folder;
    return folder;
}

void BM_VsMachinesLoad(benchmark::State& state)
{
    BenchKeptFolder& kept = bench_kept();
    FrontEnd front_end;
    front_end.saves.folder = kept.slots.folder;
    front_end.vs.joined = {1, 1, 0, 0};
    for (auto _ : state) {
        vs_machines_load(front_end);
        benchmark::DoNotOptimize(front_end.vs.saved_machines.data());
        if (front_end.vs.saved_machines.size() != std::size_t(kBenchKept))
            state.SkipWithError("not every kept machine was read");
    }
}

void BM_SexpParseKeptFiles(benchmark::State& state)
{
    BenchKeptFolder& kept = bench_kept();
    for (auto _ : state) {
        for (const std::string& file : kept.files) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            benchmark::DoNotOptimize(bsexp::sexp_parse(text.str()));
        }
    }
}

BENCHMARK(BM_VsMachinesLoad)->Apply(qt_bench::repeated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SexpParseKeptFiles)->Apply(qt_bench::repeated)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
