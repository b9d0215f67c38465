// The menu stand loading one machine (two part sets of 240 objects of 3000 vertices and
// two weapon sets) on its thread while the game thread keeps updating every millisecond,
// beside the same machine loaded in one go by the scene's fighter_load. Counters: the
// longest game-thread update during the load but the one that uploads (goal: under 2 ms),
// that upload's update, the stand's whole load and the one-go load, and their ratio (goal:
// within 1.2).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "made_up_models.h"
#include "model/fighter_load.h"
#include "packs/asset_manifest.h"
#include "packs/cook_plan.h"
#include "packs/cook_plan_entry.h"
#include "packs/cooked_model_set.h"
#include "packs/fighter_table.h"
#include "packs/motion_set.h"
#include "packs/pack_builder.h"
#include "packs/pack_entry_writer.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "packs/pack_writer.h"
#include "render/perf_state.h"
#include "render/renderer.h"
#include "render/renderer_recorder.h"
#include "ui/stand/model_stand.h"
#include "ui/stand/model_stand_state.h"
#include "ui/stand/model_stand_update.h"
#include "ui/stand/model_viewer_layout.h"
#include "ui/ui.h"

namespace {

namespace fs = std::filesystem;

// Measures how much a background load disturbs the thread that calls model_stand_update, and what
// it costs against a direct fighter_load. StandBenchPacks writes one machine's packs once and
// keeps the table and manifest the direct load needs. Each iteration times fighter_load, then
// gives the same parts to a fresh ModelStand and updates it until a machine appears or a key
// fails. Both loads share one library and renderer, and the recorder has to be emptied before
// each. The results are in the counters, since an iteration's own time covers both loads.
constexpr int kStandBenchObjects = 240;
// With 240 objects a part set has 720,000 vertices; a weapon set has 4 objects and 12,000.
constexpr int kStandBenchVertices = 3000;

// A core pack with the manifest and a fighter table of one machine's parts, and the part
// and paint packs.
struct StandBenchPacks {
    // data and packs are built from root, so root must stay declared before them.
    fs::path root = fs::temp_directory_path() / ("quarrytide-bench-stand-" + std::to_string(::getpid()));
    std::string data = (root / "data").string();
    std::string packs = (root / "packs").string();
    FighterTable table;
    AssetManifest manifest;

    StandBenchPacks()
    {
        fs::remove_all(root);
        fs::create_directories(data);
        fs::create_directories(packs);
        table.body_classes = {0};
        table.leg_classes = {0};
        table.arm_classes = {0};
        table.back_classes = {0};
        // The model ids in these lists are the ones the model entries below are added under, so
        // change them together.
        table.body_models = {10};
        table.leg_models = {20};
        table.arm_a_models = {40};
        table.arm_b_models = {41};
        table.body_sticker_models = {-1};
        table.part_paints = {{100}};
        table.leg_motions = {30};
        table.body_motions = {32};
        // Class 1 matches the second slot of the two arm motion lists, 33 and 34; the first slot
        // holds -1.
        table.arm_motion_class = {1};
        table.arm_a_motions = {-1, 33};
        table.arm_b_motions = {-1, 34};
        table.leg_graphs = {-1};
        table.arm_a_graphs = {-1};
        table.arm_b_graphs = {-1};
        FighterBuild build;
        build.body = 0;
        build.leg = 0;
        build.weapons[0] = 0;
        build.weapons[1] = 0;
        build.name = "bench";
        table.builds = {build};
        // Id 100 leads from part_paints to the prefix paint0, which the texture entry
        // paint0/00.png carries.
        manifest[100] = {"texture-set", "paint0", "", -1, 1, -1};

        std::vector<std::pair<std::string, PackBuilder>> parts(5);
        parts[0].first = "body_0";
        parts[0].second.add_entry(
            pack_kind_model_set, 10, "models/10",
            qt_bench::made_up_payload(
                encode_model_set_payload,
                qt_bench::made_up_model_set(10, kStandBenchObjects, kStandBenchVertices)));
        parts[0].second.add_entry(
            pack_kind_motion_set, 32, "motions/32",
            qt_bench::made_up_payload(encode_motion_set_payload, qt_bench::made_up_motion_set(32)));
        parts[1].first = "leg_0";
        parts[1].second.add_entry(
            pack_kind_model_set, 20, "models/20",
            qt_bench::made_up_payload(
                encode_model_set_payload,
                qt_bench::made_up_model_set(20, kStandBenchObjects, kStandBenchVertices)));
        // The two arm motions go into the leg pack beside the leg's own 30, so the weapon packs
        // hold only models.
        for (std::int32_t id : {30, 33, 34})
            parts[1].second.add_entry(
                pack_kind_motion_set, id, "motions/" + std::to_string(id),
                qt_bench::made_up_payload(encode_motion_set_payload, qt_bench::made_up_motion_set(id)));
        parts[2].first = "arm_a_0";
        parts[2].second.add_entry(
            pack_kind_model_set, 40, "models/40",
            qt_bench::made_up_payload(encode_model_set_payload,
                                      qt_bench::made_up_model_set(40, 4, kStandBenchVertices)));
        parts[3].first = "arm_b_0";
        parts[3].second.add_entry(
            pack_kind_model_set, 41, "models/41",
            qt_bench::made_up_payload(encode_model_set_payload,
                                      qt_bench::made_up_model_set(41, 4, kStandBenchVertices)));
        parts[4].first = "paint_0";
        // The size is worked out left to right: 64 / 4 * 64 / 4 is 256 blocks, and 8 bytes each
        // makes 2,048.
        PackBuilderEntry& paint =
            parts[4].second.add_entry(pack_kind_texture, kPackNoId, "paint0/00.png",
                                      std::vector<std::uint8_t>(64 / 4 * 64 / 4 * 8, 0x5a));
        paint.record.kind_words[0] = kPackTextureBc1;
        paint.record.kind_words[1] = 64;
        paint.record.kind_words[2] = 64;
        paint.record.kind_words[3] = 1;

        CookPlan plan;
        // core comes first, so part k is plan entry k + 1, which the writing loop below relies on.
        plan.packs.push_back(PackPlan{"core", {}});
        for (const auto& [name, pack] : parts)
            plan.packs.push_back(PackPlan{name, {}});
        PackBuilder core;
        core.add_entry(pack_kind_manifest, kPackNoId, "manifest",
                       qt_bench::made_up_payload(encode_manifest_payload, manifest));
        core.add_entry(pack_kind_fighter_table, kPackNoId, "fighters",
                       qt_bench::made_up_payload(encode_fighter_table_payload, table));
        // Added once the plan lists every pack, since the entry holds the plan as it is at this
        // moment.
        core.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(plan));
        qt_bench::made_up_pack_write(core, plan, 0, packs, data);
        for (std::size_t k = 0; k < parts.size(); ++k)
            qt_bench::made_up_pack_write(parts[k].second, plan, k + 1, packs, data);
    }
    ~StandBenchPacks() { fs::remove_all(root); }
};

// Turns nanoseconds into milliseconds: readings 2,500,000 apart give 2.5. The subtraction is
// unsigned, so to must not be earlier than from.
double stand_bench_ms(std::uint64_t from, std::uint64_t to)
{
    return double(to - from) * 1e-6;
}

void BM_StandLoadBesideOneGo(benchmark::State& state)
{
    static StandBenchPacks bench;
    PackLibrary library;
    std::string error;
    if (!library.open(bench.data, bench.packs, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RendererRecorder recorder;
    Renderer renderer;
    renderer.recorder = &recorder;
    Ui ui;
    // The Ui holds plain pointers to these locals, which outlive it and each stand made in the
    // loop.
    ui.packs = &library;
    ui.renderer = &renderer;
    ui.layouts["model_viewer"] = qt_bench::made_up_viewer_layout();
    // Spells out the same machine as the table's one build: row 0 for the body, the leg and two
    // weapons, with -1 in the remaining weapon rows.
    ResolvedBuild build;
    build.body = 0;
    build.leg = 0;
    build.chip = 0;
    build.weapon_rows = {0, 0, -1, -1};
    build.color = 0;
    build.sticker = -1;

    // Each pass overwrites these, so the counters show the last iteration and not an average.
    double one_go_ms = 0.0, stand_ms = 0.0, longest_ms = 0.0, upload_update_ms = 0.0, updates = 0.0;
    for (auto _ : state) {
        // Each load on an empty record: the recording renderer's lists grow by copying, which
        // would make a later upload pay for the earlier ones.
        recorder = RendererRecorder{};
        {
            // Scoped so that the fighter and the cache are gone before the stand starts. The time
            // is read before they are destroyed, so their teardown is not in one_go_ms.
            SceneFighter fighter;
            SceneTextureCache cache;
            const std::uint64_t start = perf_now_ns();
            if (!fighter_load(fighter, bench.table, 0, bench.manifest, library, renderer, cache, error,
                              false)) {
                state.SkipWithError(error.c_str());
                return;
            }
            one_go_ms = stand_bench_ms(start, perf_now_ns());
        }
        auto stand = std::make_unique<ModelStand>();
        read_model_viewer_layout(ui, *stand, 0);
        if (!stand->ready) {
            state.SkipWithError("the stand did not get ready");
            return;
        }
        recorder = RendererRecorder{};
        // The clock starts after this call, so whatever it does itself is not in stand_ms.
        model_stand_set_build(*stand, build);
        longest_ms = 0.0;
        updates = 0.0;
        const std::uint64_t start = perf_now_ns();
        // A failed key ends the loop as well; without that test a load that fails would keep it
        // running forever.
        while (stand->machine == nullptr && stand->failed_keys.empty()) {
            const std::uint64_t before = perf_now_ns();
            model_stand_update(ui, *stand);
            const double ms = stand_bench_ms(before, perf_now_ns());
            // The update that noticed the end uploads: that one is allowed to show.
            if (stand->machine != nullptr)
                upload_update_ms = ms;
            else
                longest_ms = std::max(longest_ms, ms);
            updates += 1.0;
            // No sleep follows the last update. Earlier ones are followed by one, so the end of
            // the load can go unnoticed until the sleep is over, and stand_ms includes that wait.
            if (stand->machine == nullptr)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        stand_ms = stand_bench_ms(start, perf_now_ns());
        if (stand->machine == nullptr) {
            state.SkipWithError("the stand's load failed");
            return;
        }
    }
    state.counters["one_go_ms"] = one_go_ms;
    state.counters["stand_ms"] = stand_ms;
    // Above 1 the stand is slower: 30 ms against 25 ms gives 1.2. The test avoids dividing by
    // zero.
    state.counters["stand_over_one_go"] = one_go_ms > 0.0 ? stand_ms / one_go_ms : 0.0;
    state.counters["longest_update_ms"] = longest_ms;
    state.counters["upload_update_ms"] = upload_update_ms;
    state.counters["updates"] = updates;
}
// The count is fixed at five, so Google Benchmark does not search for one of its own.
BENCHMARK(BM_StandLoadBesideOneGo)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
