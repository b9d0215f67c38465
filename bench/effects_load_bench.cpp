// A fight start's effects share (the effects table read, the seven model sets with their
// meshes, the eight texture sets and the 202 special meshes) for twenty fights in a row on
// a renderer that records its uploads, each fight on a fresh effects state as the fight
// starts make it. Counters: the first and the twentieth fight's time and the heap growth
// from the first to the twentieth, which should stay flat. The "load: effects ..." line on
// standard error gives one fight, beside the "load: battle in ..." total of a fight start.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/effects/fx_load.h"
#include "battle/effects/fx_reset.h"
#include "battle/effects/fx_state.h"
#include "battle/scene/scene_services.h"
#include "battle/scene/scenery.h"
#include "bench_repeat.h"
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

namespace {

namespace fs = std::filesystem;

// Read by the same index as the array below: entry k there goes into the manifest line of set k
// here. The loop that fills the manifest takes its length from this array alone, so both must keep
// the same length and order.
constexpr std::int32_t kFxBenchSets[] = {194, 195, 197, 206, 214, 185, 216};
constexpr std::int32_t kFxBenchFirst[] = {1243, 1016, 1432, 900, 933, 1850, 2160};
// Texture set k gets the number 400 + 10 * k in its manifest line, so the third one, 1567, gets
// 420. The step of ten stays above the six pictures of a set.
constexpr std::int32_t kFxBenchTextures[] = {1566, 1573, 1567, 1572, 1574, 1583, 1556, 1590};
constexpr int kFxBenchObjects = 40;   // per model set
// A multiple of three, so the vertices divide into whole triangles: 240 give 80. Indices are
// 16-bit, so an object can't address more than 65,536 vertices.
constexpr int kFxBenchVertices = 240; // per object
constexpr int kFxBenchPictures = 6;   // per texture set
constexpr int kFxBenchFights = 20;

// A table about the size the extraction writes: 200 particles with curves, 256 effects of
// three emitters, 128 effect sets and the other kinds.
std::string fx_bench_table()
{
    // Ids in this text refer to one another, so the counts of the loops below belong together. A
    // smaller count in one loop has to be followed by the modulus or offset that other loops use
    // to point into it.
    std::string text;
    for (int id = 0; id < 200; ++id) {
        const std::string n = std::to_string(id);
        text +=
            "(particle (id " + n +
            ")\n  (forces 1 2 3 4 5 6) (draw_flag 1) (gravity 0 0 0 9.8) (force_a 1.5) (force_a_rot 1 2 3)"
            " (force_b 2) (force_b_rot 0 90 0) (offset 0 0.5 0) (life 1.5) (life_jitter 0.25) (mass 1)"
            " (scale 0.5) (scale_jitter 0.1) (speed_min 1) (speed_max 2) (color 1 0.5 0.25 1)"
            " (hsv_spread 0.1 0.1 0.1) (shape 2) (emitter_setup 0 0 0 1 1 1 1 1 1 30 5) (spread_deg 45)"
            " (speed 10) (texture " +
            std::to_string(id % 16) +
            ") (frame_count 4)\n  (color_r (0 255) (0.5 128) (1 0)) (color_g (0 200) (1 0))"
            " (color_b (0 100) (1 0)) (alpha (0 255) (1 0)) (scale_curve (0 1) (0.5 2) (1 0.5))"
            " (rate_curve (0 30) (1 0)) (speed_curve (0 1) (1 0.5)) (force_b_curve nil))\n";
    }
    // The modulus keeps each emitter on one of the 200 particles: effect 10 names particles 10, 11
    // and 12, while effect 199 wraps round to 199, 0 and 1.
    for (int id = 0; id < 256; ++id)
        text += "(effect (id " + std::to_string(id) + ") (name \"fx" + std::to_string(id) +
                "\") (emitter 0x2 " + std::to_string(id % 200) + ") (emitter 0x6 " +
                std::to_string((id + 1) % 200) + ") (emitter 0x802 " + std::to_string((id + 2) % 200) +
                "))\n";
    // Set 127 names effects 127 and 227, still below the 256 written above, and sprite 127 % 8 =
    // 7, the last of the eight sprite kinds written next. More than 156 sets would name effects
    // that the table lacks.
    for (int id = 0; id < 128; ++id)
        text += "(effect-set (id " + std::to_string(id) + ") (effects " + std::to_string(id) + " " +
                std::to_string(id + 100) + ") (sprites " + std::to_string(id % 8) + "))\n";
    for (int id = 0; id < 8; ++id)
        text += "(sprite-kind (id " + std::to_string(id) + ") (model 100) (frames 8) (step 1) (flags 0x0))\n";
    for (int id = 0; id < 12; ++id)
        text += "(flare-cell (id " + std::to_string(id) + ") (rect 0 0 32 32))\n";
    // One pass writes two records under the same id. Each impact names effect set 3, which exists
    // because the loop above writes sets 0 to 127.
    for (int id = 0; id < 64; ++id)
        text += "(impact-fx (id " + std::to_string(id) +
                ") (scale 1) (effect_set 3) (mark 1))\n"
                "(shot-look (id " +
                std::to_string(id) + ") (billboard 1) (model 7) (scale 1) (flame_scale 1 1 1))\n";
    return text + "(lamp-glow-models 1 2 3 4 5 6 7 8 9 10 11 12 13 14)\n(lamp-glow-columns 0 1 0 1)\n";
}

// Builds a set whose amounts matter rather than its looks: vertices keep their default values, and
// the index, section and node data are just enough to tie each object together.
CookedModelSet fx_bench_model_set(std::int32_t id)
{
    CookedModelSet set;
    set.asset = id;
    for (int i = 0; i < kFxBenchObjects; ++i) {
        ModelObject object;
        object.slot = i;
        object.vertices.resize(std::size_t(kFxBenchVertices));
        // No vertex is shared between triangles. The last pass has v = 237 and adds 237, 238 and
        // 239; the test on v + 2 would leave out an incomplete triangle if the vertex count
        // stopped being a multiple of three.
        for (int v = 0; v + 2 < kFxBenchVertices; v += 3)
            object.indices.insert(object.indices.end(),
                                  {std::uint16_t(v), std::uint16_t(v + 1), std::uint16_t(v + 2)});
        ModelSection section;
        section.triangle_count = std::int32_t(object.indices.size() / 3);
        // Cycles through "fx/00.png" to "fx/05.png", so object 39 uses "fx/03.png". The battle
        // pack must hold entries of exactly these names; the pack constructor adds them apart from
        // the pictures of the texture sets.
        section.texture_name = "fx/0" + std::to_string(i % kFxBenchPictures) + ".png";
        object.sections.push_back(section);
        ModelNode node{};
        node.parent = -1;
        node.section_count = 1;
        object.nodes.push_back(node);
        set.objects.push_back(std::move(object));
    }
    return set;
}

// Payload is deduced from the encoder and from the value, so a pair that doesn't match fails to
// compile.
template <typename Payload>
std::vector<std::uint8_t> fx_bench_payload(void (*encode)(PackEntryWriter&, const Payload&),
                                           const Payload& value)
{
    PackEntryWriter writer;
    encode(writer, value);
    // The bytes are a member of the local writer, which a plain return would copy; the explicit
    // move hands the buffer over.
    return std::move(writer.bytes);
}

void fx_bench_texture(PackBuilder& pack, const std::string& name)
{
    // Worked from left to right the size is 16 * 64 / 4 * 8 = 2048 bytes: 16 by 16 blocks of 4 by
    // 4 pixels, at the eight bytes BC1 takes for a block.
    PackBuilderEntry& entry = pack.add_entry(pack_kind_texture, kPackNoId, name,
                                             std::vector<std::uint8_t>(64 / 4 * 64 / 4 * 8, 0x5a));
    // The format and the two 64s have to agree with the byte count above; a change of size or
    // format must be made in both places.
    entry.record.kind_words[0] = kPackTextureBc1;
    entry.record.kind_words[1] = 64;
    entry.record.kind_words[2] = 64;
    entry.record.kind_words[3] = 1;
}

// The core pack with the table and the manifest, and the "battle" pack with the sets.
struct FxBenchPacks {
    // The process id keeps two runs at the same time out of each other's directory. Members are
    // initialised in declaration order, so root has to stay ahead of data and packs, which are
    // built from it.
    fs::path root = fs::temp_directory_path() / ("quarrytide-bench-effects-" + std::to_string(::getpid()));
    std::string data = (root / "data").string();
    std::string packs = (root / "packs").string();
    AssetManifest manifest;

    FxBenchPacks()
    {
        // Clears what an earlier process with the same id may have left, so the packs start from
        // an empty tree.
        fs::remove_all(root);
        fs::create_directories(data);
        fs::create_directories(packs);
        CookPlan plan;
        // The order here must match the builders array further down, since the writing loop pairs
        // plan and builder by index.
        plan.packs = {PackPlan{"core", {}}, PackPlan{"battle", {}}};
        PackBuilder battle;
        for (std::size_t k = 0; k < std::size(kFxBenchSets); ++k) {
            manifest[kFxBenchSets[k]] = {"model-set", "", "battle", kFxBenchFirst[k], kFxBenchObjects, 1566};
            battle.add_entry(pack_kind_model_set, kFxBenchSets[k],
                             "models/" + std::to_string(kFxBenchSets[k]),
                             fx_bench_payload(encode_model_set_payload, fx_bench_model_set(kFxBenchSets[k])));
        }
        // Set k has its own directory, so the third picture of the fourth set is "fx3/02.png". The
        // manifest line and the entry names must use the same directory.
        for (std::size_t k = 0; k < std::size(kFxBenchTextures); ++k) {
            const std::string dir = "fx" + std::to_string(k);
            manifest[kFxBenchTextures[k]] = {"texture-set",    dir, "battle", 400 + 10 * std::int32_t(k),
                                             kFxBenchPictures, -1};
            for (int n = 0; n < kFxBenchPictures; ++n)
                fx_bench_texture(battle, dir + "/0" + std::to_string(n) + ".png");
        }
        for (int n = 0; n < kFxBenchPictures; ++n)
            fx_bench_texture(battle, "fx/0" + std::to_string(n) + ".png");
        PackBuilder core;
        // The plan is stored inside the core pack, and the same plan gives the hash written with
        // each pack file below, so it must not change between the two.
        core.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(plan));
        const std::string table = fx_bench_table();
        core.add_entry(pack_kind_sexp, kPackNoId, "tables/effects.sexp",
                       std::vector<std::uint8_t>(table.begin(), table.end()));
        const PackBuilder* builders[] = {&core, &battle};
        for (std::size_t k = 0; k < plan.packs.size(); ++k) {
            std::uint64_t size = 0;
            std::string error;
            if (!write_pack_file(*builders[k], pack_file_path(packs, plan.packs[k].name), data,
                                 pack_plan_hash(plan, plan.packs[k]), size, error)) {
                std::fprintf(stderr, "bench: %s\n", error.c_str());
                std::abort();
            }
        }
    }
    ~FxBenchPacks() { fs::remove_all(root); }
};

// One fight's effects start on a fresh scenery and state, as the fight starts run it.
bool fx_bench_fight(PackLibrary& library, const AssetManifest& manifest, RendererRecorder& recorder,
                    Renderer& renderer)
{
    // Assigned in place because the renderer keeps a pointer to this object. It also drops the
    // previous fight's records, so the mesh count read later is that of one fight and doesn't add
    // up over twenty.
    recorder = RendererRecorder{}; // the fight's end releases its scope
    auto scenery = std::make_unique<Scenery>();
    scenery_init(*scenery);
    // A full copy of the manifest for each fight, so its cost is part of the measured time.
    scenery->manifest = manifest;
    const std::unique_ptr<FxState> fx = effects_state_create();
    std::string error;
    if (!fx_load(*fx, library, *scenery, renderer, error)) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        return false;
    }
    fx_reset(*fx, 0, 0);
    return true;
}

void BM_EffectsTwentyFights(benchmark::State& state)
{
    // Static because the benchmark library may call this function several times; the packs are
    // written once and removed when the process ends.
    static FxBenchPacks packs;
    PackLibrary library;
    std::string error;
    if (!library.open(packs.data, packs.packs, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RendererRecorder recorder;
    Renderer renderer;
    renderer.recorder = &recorder;
    // This fight runs before the measured loop, so work the library does just once on first use
    // falls here and not in first_ms.
    const std::uint64_t once = perf_now_ns();
    if (!fx_bench_fight(library, packs.manifest, recorder, renderer)) {
        state.SkipWithError("fx_load failed");
        return;
    }
    perf_log_load("effects of one fight", once);
    double first_ms = 0.0, last_ms = 0.0, growth_kb = 0.0, meshes = 0.0;
    for (auto _ : state) {
        std::size_t heap_first = 0;
        for (int fight = 0; fight < kFxBenchFights; ++fight) {
            const std::uint64_t start = perf_now_ns();
            if (!fx_bench_fight(library, packs.manifest, recorder, renderer)) {
                state.SkipWithError("fx_load failed");
                return;
            }
            const double ms = double(perf_now_ns() - start) * 1e-6;
            // Read after the fight's state and scenery have been freed, so growth shows what
            // outlives a fight, for example in the library or the recorder.
            const std::size_t heap = mallinfo2().uordblks;
            if (fight == 0) {
                first_ms = ms;
                heap_first = heap;
            }
            last_ms = ms;
            // Converted before subtracting, because an unsigned difference would wrap if the heap
            // shrank: 4096 bytes less gives -4.0. Each fight overwrites the value, so the
            // twentieth one's remains.
            growth_kb = (double(heap) - double(heap_first)) / 1024.0;
        }
        meshes = double(recorder.meshes.size());
    }
    state.counters["first_ms"] = first_ms;
    state.counters["twentieth_ms"] = last_ms;
    state.counters["heap_growth_kb"] = growth_kb;
    state.counters["meshes_per_fight"] = meshes;
}
BENCHMARK(BM_EffectsTwentyFights)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
