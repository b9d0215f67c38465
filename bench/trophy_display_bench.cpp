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

constexpr std::int32_t kTrophyBenchSet = 500;
constexpr int kTrophyBenchObjects = 8; // the eight trophies
constexpr int kTrophyBenchVertices = 3000;

template <typename Payload>
std::vector<std::uint8_t> trophy_bench_payload(void (*encode)(PackEntryWriter&, const Payload&),
                                               const Payload& value)
{
    PackEntryWriter writer;
    encode(writer, value);
    return std::move(writer.bytes);
}

CookedModelSet trophy_bench_model_set()
{
    CookedModelSet set;
    set.asset = kTrophyBenchSet;
    for (int i = 0; i < kTrophyBenchObjects; ++i) {
        ModelObject object;
        object.slot = i;
        object.vertices.resize(std::size_t(kTrophyBenchVertices));
        for (int v = 0; v < kTrophyBenchVertices; ++v)
            object.vertices[std::size_t(v)].position[0] = float(v);
        for (int v = 0; v + 2 < kTrophyBenchVertices; v += 3)
            object.indices.insert(object.indices.end(),
                                  {std::uint16_t(v), std::uint16_t(v + 1), std::uint16_t(v + 2)});
        ModelSection section;
        section.triangle_count = std::int32_t(object.indices.size() / 3);
        object.sections.push_back(section);
        ModelNode node{};
        node.parent = -1;
        node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
        node.section_count = 1;
        object.nodes.push_back(node);
        set.objects.push_back(std::move(object));
    }
    return set;
}

// A core pack with the manifest and a trophies pack with the model set.
struct TrophyBenchPacks {
    fs::path root = fs::temp_directory_path() / ("quarrytide-bench-trophy-" + std::to_string(::getpid()));
    std::string data = (root / "data").string();
    std::string packs = (root / "packs").string();

    TrophyBenchPacks()
    {
        fs::remove_all(root);
        fs::create_directories(data);
        fs::create_directories(packs);
        AssetManifest manifest;
        manifest[kTrophyBenchSet] = {"model-set", "", "trophies", 0, kTrophyBenchObjects, -1};
        CookPlan plan;
        plan.packs.push_back(PackPlan{"core", {}});
        plan.packs.push_back(PackPlan{"trophies", {}});
        PackBuilder core;
        core.add_entry(pack_kind_manifest, kPackNoId, "manifest",
                       trophy_bench_payload(encode_manifest_payload, manifest));
        core.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(plan));
        PackBuilder trophies;
        trophies.add_entry(pack_kind_model_set, kTrophyBenchSet, "models/500",
                           trophy_bench_payload(encode_model_set_payload, trophy_bench_model_set()));
        write(core, plan, 0);
        write(trophies, plan, 1);
    }
    ~TrophyBenchPacks() { fs::remove_all(root); }

    void write(const PackBuilder& pack, const CookPlan& plan, std::size_t k)
    {
        std::uint64_t size = 0;
        std::string error;
        if (!write_pack_file(pack, pack_file_path(packs, plan.packs[k].name), data,
                             pack_plan_hash(plan, plan.packs[k]), size, error)) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            std::abort();
        }
    }
};

double trophy_bench_ms(std::uint64_t from, std::uint64_t to)
{
    return double(to - from) * 1e-6;
}

void BM_TrophyFirstDisplayBesideDecode(benchmark::State& state)
{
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
        PackLibrary library;
        if (!library.open(bench.data, bench.packs, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        RendererRecorder recorder;
        Renderer renderer;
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
        const auto found = scene.model_sets.find(kTrophyBenchSet);
        if (found == scene.model_sets.end() || !found->second.loaded) {
            state.SkipWithError("the trophy set did not load");
            return;
        }
        trophy_scene_reset(ui, scene);
    }
    const double n = double(state.iterations());
    state.counters["first_display_ms"] = n > 0.0 ? display_ms / n : 0.0;
    state.counters["decode_ms"] = n > 0.0 ? decode_ms / n : 0.0;
    state.counters["display_over_decode"] = decode_ms > 0.0 ? display_ms / decode_ms : 0.0;
}
BENCHMARK(BM_TrophyFirstDisplayBesideDecode)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
