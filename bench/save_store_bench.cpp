// The save store. The list of kept machines is read again after every store and remove, so
// read_vs_save over 1,000 machines is timed beside cat of the same files into /dev/null:
// the goal is within 3x. A slot save (count, capture, text, synced write) is timed beside
// write_file_whole of the same bytes alone: the sync dominates, so within 1.2x.
// Run a Release build: build/release/bench/bench_save_store

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/whole_file_write.h"
#include "bench_repeat.h"
#include "save/game_options.h"
#include "save/new_game_state.h"
#include "save/save_slots.h"
#include "save/save_snapshot.h"
#include "save/save_writer.h"
#include "save/vs_save_store.h"
#include "tables/schedule_tables.h"
#include "world/world.h"

namespace {

constexpr int kBenchMachines = 1000;

// A scratch save folder for the run, removed at exit.
class BenchFolder {
public:
    BenchFolder()
    {
        char name[] = "/tmp/bench_save_store.XXXXXX";
        if (mkdtemp(name) != nullptr)
            path = name;
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

BenchFolder& bench_folder()
{
    static BenchFolder folder;
    return folder;
}

const SaveSlots& machine_slots()
{
    static const SaveSlots slots = [] {
        SaveSlots s;
        s.folder = bench_folder().path + "/machines";
        for (int i = 0; i < kBenchMachines; ++i) {
            VsSave save;
            save.name = "machine " + std::to_string(i);
            save.written = 1700000000 + i % 17;
            save.mech = {45, 12, 33, 40, 41, 42, -1, -1, -1};
            save.pilot = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
            std::string error;
            store_vs_save(s, save, error);
        }
        return s;
    }();
    return slots;
}

void BM_ReadVsSave(benchmark::State& state)
{
    const SaveSlots& slots = machine_slots();
    for (auto _ : state) {
        const std::vector<VsSave> list = read_vs_save(slots);
        benchmark::DoNotOptimize(list.data());
        if (list.size() != kBenchMachines)
            state.SkipWithError("not every machine was listed");
    }
}
BENCHMARK(BM_ReadVsSave)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatOfTheSameFiles(benchmark::State& state)
{
    const std::string command = "cat " + vs_save_folder(machine_slots().folder) + "/*.sexp > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("cat failed");
    }
}
BENCHMARK(BM_CatOfTheSameFiles)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond)->UseRealTime();

struct BenchGame {
    BenchGame() : world(std::make_unique<World>())
    {
        new_game_state(*world, ScheduleTables{});
        slots.folder = bench_folder().path + "/slots";
        slots.clock = [] { return std::int64_t{1700000000}; };
    }
    std::unique_ptr<World> world;
    GameOptions options;
    SaveSlots slots;
};

void BM_SaveWriteFile(benchmark::State& state)
{
    BenchGame game;
    std::string error;
    for (auto _ : state) {
        game.world->profile.saves = 0;
        if (!save_write_file(game.slots, 0, *game.world, game.options, error))
            state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_SaveWriteFile)->Apply(qt_bench::repeated)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WriteFileWholeOfTheSameBytes(benchmark::State& state)
{
    BenchGame game;
    game.world->profile.saves = 1;
    auto snapshot = std::make_unique<SaveSnapshot>();
    save_capture(*snapshot, *game.world, game.options, 1700000000);
    const std::string text = save_serialise(*snapshot);
    const std::string path = save_slot_path(game.slots, 1);
    std::string error;
    for (auto _ : state) {
        if (!write_file_whole(path, text, error))
            state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_WriteFileWholeOfTheSameBytes)
    ->Apply(qt_bench::repeated)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
