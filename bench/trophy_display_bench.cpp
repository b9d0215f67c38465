// The result screen's first trophy display: the manifest read, the trophy model set decoded
// from its pack and uploaded (to a recording renderer) and the trophy queued, beside the pack
// decode of the same model set alone. Counters: both times in ms and their ratio (goal:
// within 1.5, the first display under 100 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/scene/trophy_scene.h"
#include "made_up_models.h"
#include "packs/asset_manifest.h"
#include "packs/cook_plan.h"
#include "packs/cook_plan_entry.h"
#include "packs/cooked_model_set.h"
#include "packs/pack_builder.h"
#include "packs/pack_entry_writer.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "packs/pack_writer.h"
#include "render/perf_state.h"
#include "render/renderer.h"
#include "render/renderer_recorder.h"
#include "ui/ui.h"

namespace {

namespace fs = std::filesystem;

// Measures two routes to the same model set in each iteration, on packs written once to a
// per-process temporary folder. The first opens a library, gets the trophies pack and decodes the
// set directly; the second opens another library and lets the scene loader find, decode and upload
// it through the Ui. Each route has its own clock around just its work, with library opening,
// checks and clean-up outside. The counters carry the result, since the benchmark's own time spans
// both routes and everything between them.
constexpr std::int32_t kTrophyBenchSet = 500;
constexpr int kTrophyBenchObjects = 8; // the eight trophies
constexpr int kTrophyBenchVertices = 3000;

// A core pack with the manifest and a trophies pack with the model set.
struct TrophyBenchPacks {
    // The two paths below are built from this one, so it must stay declared ahead of them. The
    // process id keeps runs at the same time apart.
    fs::path root = fs::temp_directory_path() / ("quarrytide-bench-trophy-" + std::to_string(::getpid()));
    std::string data = (root / "data").string();
    std::string packs = (root / "packs").string();

    TrophyBenchPacks()
    {
        // Clears what an earlier process with the same id may have left, so the packs start from
        // empty folders.
        fs::remove_all(root);
        fs::create_directories(data);
        fs::create_directories(packs);
        AssetManifest manifest;
        // Ties the set's id to the pack named "trophies". That name has to match the plan and the
        // later library.get call.
        manifest[kTrophyBenchSet] = {"model-set", "", "trophies", 0, kTrophyBenchObjects, -1};
        CookPlan plan;
        // Order matters: the writes below pick their pack by index, 0 for core and 1 for trophies.
        plan.packs.push_back(PackPlan{"core", {}});
        plan.packs.push_back(PackPlan{"trophies", {}});
        PackBuilder core;
        core.add_entry(pack_kind_manifest, kPackNoId, "manifest",
                       qt_bench::made_up_payload(encode_manifest_payload, manifest));
        core.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(plan));
        PackBuilder trophies;
        trophies.add_entry(
            pack_kind_model_set, kTrophyBenchSet, "models/500",
            qt_bench::made_up_payload(
                encode_model_set_payload,
                qt_bench::made_up_model_set(kTrophyBenchSet, kTrophyBenchObjects, kTrophyBenchVertices)));
        qt_bench::made_up_pack_write(core, plan, 0, packs, data);
        qt_bench::made_up_pack_write(trophies, plan, 1, packs, data);
    }
    ~TrophyBenchPacks() { fs::remove_all(root); }
};

// Nanoseconds to milliseconds: 2,500,000 apart gives 2.5. The difference is unsigned, so the
// earlier reading must come first.
double trophy_bench_ms(std::uint64_t from, std::uint64_t to)
{
    return double(to - from) * 1e-6;
}

void BM_TrophyFirstDisplayBesideDecode(benchmark::State& state)
{
    // Static, so the packs are written once, before the loop, and removed when the program exits.
    static TrophyBenchPacks bench;
    std::string error;
    // Summed over the iterations; the counters are the means.
    double display_ms = 0.0, decode_ms = 0.0;
    for (auto _ : state) {
        // Each on a fresh library, so both open the trophies pack.
        {
            PackLibrary library;
            if (!library.open(bench.data, bench.packs, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            // The clock starts after the library is open but before get, so fetching the pack
            // counts as part of the decode, as it does for the display.
            const std::uint64_t start = perf_now_ns();
            const PackFile* pack = library.get("trophies", error);
            CookedModelSet set;
            if (pack == nullptr || !pack_load_model_set(*pack, kTrophyBenchSet, set, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            decode_ms += trophy_bench_ms(start, perf_now_ns());
            benchmark::DoNotOptimize(set);
        }
        // The first library and its decoded set are gone by here, so the display can't reuse them.
        PackLibrary library;
        if (!library.open(bench.data, bench.packs, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        RendererRecorder recorder;
        Renderer renderer;
        // The recorder, library and renderer are held by plain pointer, so they are declared
        // before what points to them and outlive it.
        renderer.recorder = &recorder;
        Ui ui;
        ui.packs = &library;
        ui.renderer = &renderer;
        TrophyScene scene;
        const float position[3] = {0.0f, 0.0f, 0.0f};
        const float rotation[3] = {0.0f, 0.0f, 0.0f};
        const std::uint64_t start = perf_now_ns();
        trophy_models_load(ui, scene, 3, position, rotation, kTrophyResultDrawFlags, 0.0f);
        display_ms += trophy_bench_ms(start, perf_now_ns());
        // The loader's result is read from the scene, not from a return value. It isn't given the
        // set's id either, so this lookup also confirms that it chose the set in the made-up pack.
        const auto found = scene.model_sets.find(kTrophyBenchSet);
        if (found == scene.model_sets.end() || !found->second.loaded) {
            state.SkipWithError("the trophy set did not load");
            return;
        }
        // Resets the scene while the Ui still points to a live renderer and library. It comes
        // after the clock is read, so it isn't counted.
        trophy_scene_reset(ui, scene);
    }
    const double n = double(state.iterations());
    state.counters["first_display_ms"] = n > 0.0 ? display_ms / n : 0.0;
    state.counters["decode_ms"] = n > 0.0 ? decode_ms / n : 0.0;
    // Both sums cover the same iterations, so their ratio equals that of the means: 60 ms over 50
    // ms gives 1.2. A zero sum gives 0 instead of a division by zero.
    state.counters["display_over_decode"] = decode_ms > 0.0 ? display_ms / decode_ms : 0.0;
}
BENCHMARK(BM_TrophyFirstDisplayBesideDecode)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
