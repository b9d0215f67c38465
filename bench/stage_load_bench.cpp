// stage_load of a small synthetic stage and of one of about 100 MB (a model set of 72 MB of
// vertices and 24 MB of BC1 textures), on a renderer that records its uploads as copies,
// beside memcpy of the same bytes: the floor the decode and upload copies can reach. The
// "load: ..." lines on standard error give one load of each.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/scene/scene_services.h"
#include "battle/scene/scenery.h"
#include "bench_repeat.h"
#include "packs/asset_manifest.h"
#include "packs/cook_plan.h"
#include "packs/cook_plan_entry.h"
#include "packs/cooked_model_set.h"
#include "packs/fighter_table.h"
#include "packs/pack_builder.h"
#include "packs/pack_entry_writer.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "packs/pack_writer.h"
#include "packs/stage_table.h"
#include "render/perf_state.h"
#include "render/renderer.h"
#include "render/renderer_recorder.h"

namespace {

namespace fs = std::filesystem;

// Builds a complete set of packs for a made-up stage, then times how fast stage_load brings it in.
// StagePacks encodes the tables, models and textures and writes them to a temporary folder, and
// stage_packs keeps one such folder per size for the life of the program. BM_StageLoad opens that
// folder as a PackLibrary and calls load_once in each iteration, with a recorder attached to the
// renderer. BM_MemcpyOfTheSameBytes takes its size from the same packs, so the two throughput
// figures can be set side by side.
constexpr std::int32_t kStageSet = 700;
constexpr std::int32_t kStageTextures = 701;
// The stage_props text below refers to 520, 521 and 522. Every id here gets a manifest row and a
// one-triangle model in the stage pack.
constexpr std::int32_t kObjectSets[] = {520, 521, 522, 214};
constexpr const char* kSystemNames[] = {"textures/systemdata/bump_light.png",
                                        "textures/systemdata/yurayuraTest.png",
                                        "textures/systemdata/wave02.png", "textures/systemdata/muteki01.png"};

struct StageShape {
    int objects;
    int vertices; // per object
    int textures;
    int texture_size; // square, one BC1 level
};

constexpr StageShape kSmall = {10, 300, 4, 64};
// 100 * 20,000 is 2,000,000 vertices, and 48 textures of 256 * 256 blocks at 8 bytes are 24 MiB.
// Indices are 16-bit, so an object can't go past 65,536 vertices.
constexpr StageShape kLarge = {100, 20000, 48, 1024};

template <typename Payload>
std::vector<std::uint8_t> bench_payload(void (*encode)(PackEntryWriter&, const Payload&),
                                        const Payload& value)
{
    PackEntryWriter writer;
    encode(writer, value);
    // bytes is a member, which a plain return would copy, so it is moved out explicitly.
    return std::move(writer.bytes);
}

void bench_sexp(PackBuilder& pack, const char* name, const std::string& text)
{
    pack.add_entry(pack_kind_sexp, kPackNoId, name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void bench_texture(PackBuilder& pack, const std::string& name, int size)
{
    // BC1 stores each 4 x 4 pixel block in 8 bytes, so size 64 gives 16 * 16 * 8 = 2,048 bytes.
    // Sizes have to be multiples of 4 for this to come out right.
    const std::size_t bytes = std::size_t(size / 4) * std::size_t(size / 4) * 8;
    PackBuilderEntry& entry =
        pack.add_entry(pack_kind_texture, kPackNoId, name, std::vector<std::uint8_t>(bytes, 0x5a));
    entry.record.kind_words[0] = kPackTextureBc1;
    entry.record.kind_words[1] = std::uint32_t(size);
    entry.record.kind_words[2] = std::uint32_t(size);
    entry.record.kind_words[3] = 1;
}

CookedModelSet bench_model_set(std::int32_t id, int objects, int vertices, int textures)
{
    CookedModelSet set;
    set.asset = id;
    for (int i = 0; i < objects; ++i) {
        ModelObject object;
        object.slot = i;
        object.vertices.resize(std::size_t(vertices));
        for (int v = 0; v < vertices; ++v)
            object.vertices[std::size_t(v)].position[0] = float(v);
        // Each triangle takes three vertices of its own and a remainder is left out: 20,000
        // vertices give 6,666 triangles and leave the last two unused.
        for (int v = 0; v + 2 < vertices; v += 3)
            object.indices.insert(object.indices.end(),
                                  {std::uint16_t(v), std::uint16_t(v + 1), std::uint16_t(v + 2)});
        ModelSection section;
        section.triangle_count = std::int32_t(object.indices.size() / 3);
        if (textures > 0) {
            // Objects take the textures in turn: with 48 of them, object 50 uses s0/02.png. The
            // two-digit name has to match the one given to the stage pack's texture entries.
            const int t = i % textures;
            section.texture_name = std::string("s0/") + (t < 10 ? "0" : "") + std::to_string(t) + ".png";
        }
        object.sections.push_back(section);
        ModelNode node{};
        node.parent = -1;
        node.section_count = 1;
        object.nodes.push_back(node);
        set.objects.push_back(std::move(object));
    }
    return set;
}

// The packs of one stage shape on selector 0, written once into a folder of their own.
struct StagePacks {
    fs::path root;
    std::string data;
    std::string packs;
    std::uint64_t bytes = 0; // of the stage and battle packs

    explicit StagePacks(const char* tag, const StageShape& shape)
    {
        // The tag keeps the two sizes apart and the process id keeps simultaneous runs apart.
        // Whatever an earlier process with the same id left behind is deleted first.
        root = fs::temp_directory_path() /
               (std::string("quarrytide-bench-stage-") + tag + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        data = (root / "data").string();
        packs = (root / "packs").string();
        fs::create_directories(data);
        fs::create_directories(packs);

        CookPlan plan;
        // The order counts: the builders array below is matched to these names by index.
        for (const char* name : {"core", "stage_0", "battle", "body_0", "leg_0"})
            plan.packs.push_back(PackPlan{name, {}});

        AssetManifest manifest;
        manifest[kStageSet] = {"model-set", "", "stage_0", 5000, shape.objects, kStageTextures};
        manifest[kStageTextures] = {"texture-set", "s0", "stage_0", 9000, shape.textures, -1};
        for (std::int32_t id : kObjectSets)
            manifest[id] = {"model-set", "", "stage_0", 6000 + id, 1, -1};
        StageTable stages;
        stages.stages[0].name = "bench";
        stages.stages[0].model_set = kStageSet;
        stages.stages[0].entry_points = {{{1.0f, 0.0f, 2.0f}, 0.0f}};
        stages.stages[0].objects.resize(std::size_t(shape.objects));
        FighterTable fighters;
        fighters.body_classes = {0};
        fighters.leg_classes = {0};
        FighterBuild stock;
        stock.body = 0;
        stock.leg = 0;
        fighters.builds = {stock};

        PackBuilder core;
        // The plan has to be complete by now, because the core pack stores a written form of it.
        core.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(plan));
        core.add_entry(pack_kind_manifest, kPackNoId, "manifest",
                       bench_payload(encode_manifest_payload, manifest));
        core.add_entry(pack_kind_stage_table, kPackNoId, "stages",
                       bench_payload(encode_stage_table_payload, stages));
        core.add_entry(pack_kind_fighter_table, kPackNoId, "fighters",
                       bench_payload(encode_fighter_table_payload, fighters));
        bench_sexp(core, "tables/stage_lighting.sexp", "(lighting (selector 0))");
        bench_sexp(core, "tables/stage_props.sexp",
                   "(stage-props (selector 0) (placements (prop (model 1))))\n"
                   "(asset-sets (props 520 520 520 520 520 520 520 520) (craft 521 521) (sky 522 522))\n"
                   "(route (address 0x100) (segment (0 0 0) (1 0 0) (2 0 0) (3 0 0)))\n");
        bench_sexp(core, "tables/tournaments.sexp", "");
        bench_sexp(core, "tables/day_schedule.sexp", "");

        PackBuilder stage;
        stage.add_entry(
            pack_kind_model_set, kStageSet, "models/700",
            bench_payload(encode_model_set_payload,
                          bench_model_set(kStageSet, shape.objects, shape.vertices, shape.textures)));
        for (std::int32_t id : kObjectSets)
            stage.add_entry(pack_kind_model_set, id, "models/" + std::to_string(id),
                            bench_payload(encode_model_set_payload, bench_model_set(id, 1, 3, 0)));
        for (int t = 0; t < shape.textures; ++t)
            bench_texture(stage, std::string("s0/") + (t < 10 ? "0" : "") + std::to_string(t) + ".png",
                          shape.texture_size);
        PackBuilder battle;
        for (const char* name : kSystemNames)
            bench_texture(battle, name, 64);

        // The body and leg packs get no entries, yet they are still written, since the plan names
        // them.
        const PackBuilder* builders[] = {&core, &stage, &battle, nullptr, nullptr};
        const PackBuilder empty;
        for (std::size_t k = 0; k < plan.packs.size(); ++k) {
            std::uint64_t size = 0;
            std::string error;
            const PackBuilder& builder = builders[k] != nullptr ? *builders[k] : empty;
            if (!write_pack_file(builder, pack_file_path(packs, plan.packs[k].name), data,
                                 pack_plan_hash(plan, plan.packs[k]), size, error)) {
                std::fprintf(stderr, "bench: %s\n", error.c_str());
                std::abort();
            }
            // Index 1 is stage_0 and 2 is battle; the core pack's tables are left out of the byte
            // count.
            if (k == 1 || k == 2)
                bytes += size;
        }
    }
    ~StagePacks() { fs::remove_all(root); }
};

// Each set is written on the first call that reaches it, so asking for the large one writes the
// small one too. Google Benchmark may call a benchmark function several times to settle its
// iteration count, and the statics keep that from rewriting the packs. The folders are removed
// when the program exits normally.
StagePacks& stage_packs(bool large)
{
    static StagePacks small_packs("small", kSmall);
    if (!large)
        return small_packs;
    static StagePacks large_packs("large", kLarge);
    return large_packs;
}

// Standard output goes to /dev/null while it lives: the load prints two lines a call.
struct QuietStdout {
    int saved = -1;
    QuietStdout()
    {
        // Text already buffered belongs to the real output and would be lost if it were flushed
        // after the switch.
        std::fflush(stdout);
        saved = ::dup(1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
    }
    ~QuietStdout()
    {
        // Flushed while descriptor 1 still points at /dev/null; otherwise the load's buffered
        // lines would appear once it is restored.
        std::fflush(stdout);
        ::dup2(saved, 1);
        ::close(saved);
    }
};

// The recorder is emptied in place, so the renderer's pointer to it stays good and recordings do
// not pile up from load to load. The Scenery is new each time, and its destruction on return is
// part of what the loop times.
bool load_once(PackLibrary& library, RendererRecorder& recorder, Renderer& renderer)
{
    recorder = RendererRecorder{};
    auto scenery = std::make_unique<Scenery>();
    scenery_init(*scenery);
    std::string error;
    if (!stage_load(*scenery, renderer, library, 0, 0, error, {})) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        return false;
    }
    return true;
}

void BM_StageLoad(benchmark::State& state)
{
    const bool large = state.range(0) != 0;
    StagePacks& packs = stage_packs(large);
    PackLibrary library;
    std::string error;
    // Opened once ahead of the loop, so opening the library is not in the measured time.
    if (!library.open(packs.data, packs.packs, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RendererRecorder recorder;
    Renderer renderer;
    renderer.recorder = &recorder;
    {
        // An early return from this block restores standard output too. Errors and the load line
        // go to standard error, so they still show.
        QuietStdout quiet;
        // This extra load is logged on its own and is not counted by the benchmark.
        const std::uint64_t start = perf_now_ns();
        if (!load_once(library, recorder, renderer)) {
            state.SkipWithError("stage_load failed");
            return;
        }
        perf_log_load(large ? "stage_load of 100 MB" : "stage_load small", start);
        for (auto _ : state) {
            if (!load_once(library, recorder, renderer)) {
                state.SkipWithError("stage_load failed");
                return;
            }
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(packs.bytes));
}
BENCHMARK(BM_StageLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);

// The peer: one copy of as many bytes as the stage and battle packs hold.
void BM_MemcpyOfTheSameBytes(benchmark::State& state)
{
    const std::size_t bytes = std::size_t(stage_packs(state.range(0) != 0).bytes);
    std::vector<std::uint8_t> from(bytes, 0x5a);
    // Filling both buffers here touches their memory before the loop, so first-use page faults
    // don't count as copying.
    std::vector<std::uint8_t> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the copied bytes as read, so it cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(BM_MemcpyOfTheSameBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
