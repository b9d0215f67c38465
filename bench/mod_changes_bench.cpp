// One change scan over 50 mods of 2,000 files each (graphics and scripts), beside find
// listing the same folder with each file's time, in the same run.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_repeat.h"
#include "brindle/mods/mod_changes.h"
#include "brindle/mods/mods_state.h"

namespace {

constexpr int kBenchMods = 50;
constexpr int kBenchFolders = 20; // per mod: 15 graphics folders and 5 scripts folders
constexpr int kBenchFilesPerFolder = 100;

// The mods folder, written once per process and removed at its end.
struct ModTree {
    std::filesystem::path root;
    ModsState state;

    ModTree()
    {
        root =
            std::filesystem::temp_directory_path() / ("quarrytide-mod-bench-" + std::to_string(::getpid()));
        for (int m = 0; m < kBenchMods; ++m) {
            const std::filesystem::path mod = root / "mods" / ("mod" + std::to_string(m));
            for (int f = 0; f < kBenchFolders; ++f) {
                const std::filesystem::path folder =
                    mod / (f < 15 ? "graphics" : "scripts") / ("part" + std::to_string(f));
                std::filesystem::create_directories(folder);
                for (int i = 0; i < kBenchFilesPerFolder; ++i)
                    std::ofstream(folder / ("file" + std::to_string(i) + (f < 15 ? ".png" : ".lua")));
            }
            std::ofstream(mod / "info.toml") << "name = \"mod" << m << "\"\n";
            ModInfo info;
            info.id = "mod" + std::to_string(m);
            info.folder_path = mod.string();
            state.mods.push_back(info);
            record_mod_write_times(state, info.folder_path + "/graphics");
            record_mod_write_times(state, info.folder_path + "/scripts");
            record_mod_write_times(state, info.folder_path + "/info.toml");
        }
    }
    ~ModTree()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

ModTree& mod_tree()
{
    static ModTree tree;
    return tree;
}

void BM_ScanModChanges(benchmark::State& state)
{
    ModTree& tree = mod_tree();
    std::vector<std::string> graphics;
    std::vector<std::string> scripts;
    for (auto _ : state) {
        graphics.clear();
        scripts.clear();
        benchmark::DoNotOptimize(scan_mod_changes(tree.state, graphics, scripts));
    }
    state.counters["files"] = static_cast<double>(tree.state.write_times.size());
}
BENCHMARK(BM_ScanModChanges)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

// The peer: the same walk and times by find, its output thrown away.
void BM_FindModFiles(benchmark::State& state)
{
    ModTree& tree = mod_tree();
    const std::string command =
        "cd '" + tree.root.string() + "' && find mods -xtype f -printf '%T@ %p\\n' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("find failed");
    }
}
BENCHMARK(BM_FindModFiles)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
