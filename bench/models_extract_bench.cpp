// The models family's glTF writer beside the cook's reader of what it writes (the write
// should take no longer than the read), and the whole family over a copy of 226 sets.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_repeat.h"
#include "cook/readers/model_cook.h"
#include "extract/families.h"
#include "extract/models/gltf_model.h"
#include "extract/models/model_set.h"
#include "setup/game_disc.h"

namespace {

// One object: vertices on a grid, triangles fanned over them, sections of equal runs, and
// nodes in a chain that each draw two sections.
extract::ModelObject models_bench_object(std::uint32_t vertices, std::uint32_t triangles,
                                         std::uint32_t sections, std::uint32_t nodes)
{
    extract::ModelObject o;
    o.centre[2] = 1.0f;
    // Vertices run 200 to a row at a step of 0.01, so vertex 216 lies at x 0.16, y 0.01. The small
    // z ripple repeats every 17 vertices (216 % 17 = 12 gives 0.012) and keeps the grid from being
    // flat.
    for (std::uint32_t i = 0; i < vertices; ++i) {
        extract::ModelVertex v{};
        v.position[0] = 0.01f * static_cast<float>(i % 200);
        v.position[1] = 0.01f * static_cast<float>(i / 200);
        v.position[2] = 0.001f * static_cast<float>(i % 17);
        v.normal[2] = 1.0f;
        std::memset(v.colour, 0x80, 4);
        v.uv[0] = v.position[0];
        v.uv[1] = v.position[1];
        o.vertices.push_back(v);
    }
    for (std::uint32_t t = 0; t < triangles; ++t) {
        for (std::uint32_t k = 0; k < 3; ++k) {
            // Corners wrap at the vertex count: with 25,000 vertices triangle 24,999 is 24999, 0,
            // 1, and later triangles repeat the earlier ones. The count must be above zero when
            // there are triangles, and at most 65,536 for each index to fit 16 bits.
            o.indices.push_back(static_cast<std::uint16_t>((t + k) % vertices));
        }
    }
    for (std::uint32_t s = 0; s < sections; ++s) {
        extract::ModelSection section;
        // The runs are equal by integer division, so a remainder belongs to no section: 50,000
        // over 200 is 250 exactly, while 500 over 12 gives runs of 41 and leaves the last 8
        // triangles undrawn.
        section.first_triangle = s * (triangles / sections);
        section.triangle_count = triangles / sections;
        // Textures cycle by 4, layer words by 3 and the flag by 5, so neighbouring sections differ
        // and a mix repeats only after 60 sections. The texture numbers 0 to 3 stay within the
        // count of 4 given in models_bench_info.
        section.tex[0] = static_cast<std::int32_t>(s % 4);
        section.layer[0] = (s % 3) * 0x14;
        section.flags = (s % 5 == 0) ? 0x800 : 0;
        o.sections.push_back(section);
    }
    for (std::uint32_t n = 0; n < nodes; ++n) {
        extract::ModelNode node;
        // The cast comes before the subtraction, so node 0 gets parent -1 and is the root; every
        // later node hangs from the one before it.
        node.parent = static_cast<std::int32_t>(n) - 1;
        // Wraps when the nodes outrun the sections: 100 nodes over 200 sections draw each section
        // once, but with 8 nodes over 12, nodes 6 and 7 go back to sections 0 and 2. The section
        // count must be even and not zero, or a pair could run past the end.
        node.first_section = static_cast<std::int32_t>(2 * n % sections);
        node.section_count = 2;
        node.translation[2] = 0.5f;
        node.euler[1] = 0.1f * static_cast<float>(n);
        node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
        o.nodes.push_back(node);
    }
    return o;
}

extract::ModelGltfInfo models_bench_info()
{
    extract::ModelGltfInfo info;
    info.asset = 1;
    info.first_slot = 0;
    // Relative to the folder of the written file: from data/models/mechs it leads to
    // data/textures/0002_tex.
    info.texture_folder = "../../textures/0002_tex";
    info.texture_count = 4;
    return info;
}

const std::filesystem::path& models_bench_dir()
{
    // The static runs its initialiser once per process, so what an earlier run left is cleared at
    // the first call only, and files written by one benchmark survive later calls from the others.
    static const std::filesystem::path dir = [] {
        const std::filesystem::path d = std::filesystem::temp_directory_path() / "qt_models_bench";
        std::filesystem::remove_all(d);
        // The model folder is made here because kModelsBenchFile is written straight into it.
        std::filesystem::create_directories(d / "data/models/mechs");
        return d;
    }();
    return dir;
}

const extract::ModelSet& models_bench_large_set()
{
    // Built once and shared by reference, so the writer and the cook are measured on the same
    // object. Its 25,000 vertices stay within reach of the 16-bit indices.
    static const extract::ModelSet set = [] {
        extract::ModelSet s;
        s.objects.push_back(models_bench_object(25000, 50000, 200, 100));
        return s;
    }();
    return set;
}

// Relative to the data folder: the writer gets it joined to that folder, the cook gets folder and
// name apart.
const std::string kModelsBenchFile = "models/mechs/0001_large.gltf";

void bm_write_model_gltf(benchmark::State& state)
{
    const std::string path = (models_bench_dir() / "data" / kModelsBenchFile).string();
    for (auto _ : state) {
        std::string error;
        // Each pass writes over the same file, so the time includes the file output as well as
        // building the text.
        if (!extract::write_model_gltf(path, models_bench_large_set(), models_bench_info(), error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
}

// The cook reading the writer's own output back; the pictures it names need not exist.
void bm_cook_model_of_written(benchmark::State& state)
{
    const std::string folder = (models_bench_dir() / "data").string();
    std::string error;
    // Written here, outside the timed loop, so this benchmark also works when it is run alone by a
    // filter.
    if (!extract::write_model_gltf(folder + "/" + kModelsBenchFile, models_bench_large_set(),
                                   models_bench_info(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const PackPlanItem item{2, 1, kModelsBenchFile, 0};
    for (auto _ : state) {
        // A new set for each pass, so no pass gains from memory or contents left by the one
        // before.
        CookedModelSet set;
        if (!cook_model(folder, item, set, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(set.objects.data());
    }
}

template <typename T>
void models_bench_put(std::vector<std::uint8_t>& out, const T& value)
{
    // Appends the value's bytes as they lie in memory, in the machine's byte order and with any
    // padding, so T must be trivially copyable. An array is taken whole: the seven-word header
    // goes out as 28 bytes in one call.
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

// A set in the disc layout (the plain kind: no fill).
std::vector<std::uint8_t> models_bench_set_bytes(const extract::ModelSet& set)
{
    std::vector<std::uint8_t> out;
    models_bench_put(out, extract::kModelSetMagicPlain);
    models_bench_put(out, static_cast<std::uint32_t>(set.objects.size()));
    for (const extract::ModelObject& o : set.objects) {
        // The fifth word counts triangles, not indices: 1,500 indices are written as 500.
        const std::uint32_t header[7] = {0,
                                         static_cast<std::uint32_t>(o.vertices.size()),
                                         0,
                                         0,
                                         static_cast<std::uint32_t>(o.indices.size() / 3),
                                         static_cast<std::uint32_t>(o.sections.size()),
                                         static_cast<std::uint32_t>(o.nodes.size())};
        models_bench_put(out, header);
        models_bench_put(out, o.centre);
        // The zero run between the centre and the vertices depends on the object: 28 bytes when it
        // has no triangles, 40 when it has some, as the bench objects do.
        out.insert(out.end(), o.indices.empty() ? 28 : 40, 0);
        out.insert(out.end(), reinterpret_cast<const std::uint8_t*>(o.vertices.data()),
                   reinterpret_cast<const std::uint8_t*>(o.vertices.data() + o.vertices.size()));
        out.insert(out.end(), reinterpret_cast<const std::uint8_t*>(o.indices.data()),
                   reinterpret_cast<const std::uint8_t*>(o.indices.data() + o.indices.size()));
        for (const extract::ModelSection& s : o.sections) {
            // Sections are written field by field because the layout's order is its own:
            // triangle_count goes among these words and first_triangle only after them. The casts
            // keep the bits of a negative texture number, so -1 becomes 0xFFFFFFFF.
            const std::uint32_t words[15] = {s.flags,
                                             s.layer[0],
                                             s.layer[1],
                                             s.layer[2],
                                             s.layer[3],
                                             static_cast<std::uint32_t>(s.tex[0]),
                                             static_cast<std::uint32_t>(s.tex[1]),
                                             static_cast<std::uint32_t>(s.tex[2]),
                                             static_cast<std::uint32_t>(s.tex[3]),
                                             0,
                                             s.ambient,
                                             s.word_2c,
                                             s.triangle_count,
                                             s.word_34[0],
                                             s.word_34[1]};
            models_bench_put(out, words);
            models_bench_put(out, s.first_triangle);
            models_bench_put(out, s.power);
            models_bench_put(out, s.center);
            models_bench_put(out, s.half);
        }
        for (const extract::ModelNode& n : o.nodes) {
            // Nodes go out as whole structs, so a change to the fields of ModelNode changes these
            // bytes too.
            models_bench_put(out, n);
        }
    }
    return out;
}

// 226 sets of three objects (about 1,500 triangles, 12 sections and 8 nodes each), each a
// file of its own, as the retail copy's count.
GameDisc& models_bench_disc()
{
    static GameDisc disc = [] {
        GameDisc d;
        const std::filesystem::path game = models_bench_dir() / "game";
        std::filesystem::create_directories(game / "Media/model");
        extract::ModelSet set;
        for (int o = 0; o < 3; ++o) {
            set.objects.push_back(models_bench_object(800, 500, 12, 8));
        }
        // Serialised once; all 226 files hold the same bytes and differ only in name, set000.mdl
        // to set225.mdl.
        const std::vector<std::uint8_t> bytes = models_bench_set_bytes(set);
        for (int i = 0; i < 226; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "set%03d.mdl", i);
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement.
            std::ofstream(game / "Media/model" / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            AssetRecord record;
            // The record names the file by a drive path with backslashes, while the file itself
            // lies under game/Media/model; the two must agree in folder and name.
            record.path = std::string("d:\\Media\\model\\") + name;
            record.size = static_cast<std::uint32_t>(bytes.size());
            record.values = {i, 0, -1};
            d.assets.push_back(record);
        }
        SourceFailure failure;
        std::string error;
        // Opened last, when every file is already on disk.
        open_game_source(d.source, game.string(), failure, error);
        return d;
    }();
    return disc;
}

void bm_models_family_226_sets(benchmark::State& state)
{
    // Fetched before the loop, so making the 226 files is not timed.
    GameDisc& disc = models_bench_disc();
    ExtractContext context;
    context.out_dir = (models_bench_dir() / "family").string();
    for (auto _ : state) {
        // A new manifest for each pass, so the entry count below starts from zero. Checking for
        // 226 keeps a run that dropped sets from being reported as a fast one.
        FamilyManifest manifest;
        if (!extract::extract_models(disc, context, manifest) || manifest.entries.size() != 226) {
            state.SkipWithError("the family failed");
            break;
        }
    }
}

} // namespace

BENCHMARK(bm_write_model_gltf)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_cook_model_of_written)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_models_family_226_sets)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
