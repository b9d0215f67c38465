// The cook's grid and motion converters beside read_sexp_file of the same files alone,
// in MB per second of file text: a full 32 x 4 x 32 grid with 3,000 triangles and a
// motion file of 100 clips. Beside them, the same files' numbers alone: every number
// the converter reads, by the cook's own element readers from the parsed tree into one
// array made once, with no record built: the part of a conversion that no converter of
// the parsed tree can leave out (std::from_chars beside them as their peer). The rest of
// its time is building the records.
// cook_model on a 50,000-triangle glTF file beside cgltf's parse and buffer load of the
// same file alone: the goal is at most twice their time. make_sample_data at --scale 20,
// in seconds, as CI runs it.
#include <benchmark/benchmark.h>
#include <cgltf.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench_repeat.h"
#include "cook/readers/collision_grid_reader.h"
#include "cook/readers/cook_node_numbers.h"
#include "cook/readers/cook_node_source.h"
#include "cook/readers/model_cook.h"
#include "cook/readers/motion_reader.h"
#include "make_sample_data/sample_data.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"

namespace {

// Writes its own input files to the temporary folder, then times the stages of turning them into
// records, so that a converter's cost can be split into parsing, reading numbers and building. The
// text builders feed bench_file, which writes each sexp file once; model_dir does the same for the
// glTF sheet. The number benchmarks parse once into ParsedNumbers, then walk the tree with one
// template per kind of file that takes the element readers as its parameter, so both readers visit
// the same elements in the same order. set_rate gives the sexp benchmarks one common measure,
// bytes of file text.
std::string runs(int count, int modulo)
{
    std::string out;
    for (int k = 0; k < count; ++k) {
        out += k % 32 == 0 ? "\n    " : " ";
        // The modulo by 3,000 keeps the values below the row count of the triangles list: with
        // modulo 7, k = 7 gives -1 and k = 3001 gives 1.
        out += std::to_string(k % modulo == 0 ? -1 : k % 3000);
    }
    return out;
}

std::string triangle_rows(int count)
{
    std::string out;
    char row[256];
    for (int t = 0; t < count; ++t) {
        // Thirteen elements, as read_collision_numbers expects: twelve floats and an integer.
        // Short and long decimals are mixed; t = 2 gives 0.74 0 -2.26 2.5 1.5 -2.25 0.100000001 3
        // 0.02 0 1 0 1002.
        std::snprintf(row, sizeof row, "\n    (%.9g 0 %.9g %.9g 1.5 -2.25 0.100000001 3 %.9g 0 1 0 %d)",
                      t * 0.37, t * -1.13, t + 0.5, t * 0.01, 1000 + t % 11);
        out += row;
    }
    return out;
}

std::string collision_text()
{
    // The list lengths follow dims: 32 * 4 * 32 = 4,096 cells and 32 * 32 = 1,024 floor cells, so
    // a change to dims has to change both counts.
    return ";; collision grid 40 (bench), see tools/extract/collision\n"
           "(collision-grid (asset 40)\n  (dims 32 4 32) (cell 12.5 8 12.5)\n"
           "  (centre-original 0 4 -100.25)\n"
           "  (surface-bits 0x1 0x2 0x4 0x8 0x10 0x20 0x40 0x80 0x100 0x200 0x400)\n"
           "  (triangles" +
           triangle_rows(3000) + ")\n  (cells" + runs(4096, 7) + ")\n  (refs" + runs(12000, 5) +
           ")\n  (floor-triangles" + triangle_rows(300) + ")\n  (floor-cells" + runs(1024, 3) +
           ")\n  (floor-refs" + runs(2000, 4) + "))\n";
}

// One curve of n times, 15 apart, and n + 1 values. curve(4) has the times 0 15 30 45 and five
// values from 0 to 0.493827156; with its kind that makes 10 numbers.
std::string curve(int n)
{
    std::string out = "\n        (curve 0x4000 (times";
    for (int i = 0; i < n; ++i) {
        out += " " + std::to_string(i * 15);
    }
    out += ") (values";
    char value[32];
    for (int i = 0; i <= n; ++i) {
        std::snprintf(value, sizeof value, " %.9g", i * 0.123456789);
        out += value;
    }
    return out + "))";
}

std::string motion_text()
{
    std::string out = ";; motion set 310 (bench), port frame, see tools/extract/motion\n"
                      "(motion-set (asset 310) (slots 100) (tracks 8)\n  (slot-clips";
    for (int s = 0; s < 100; ++s) {
        out += " " + std::to_string(s);
    }
    out += ")";
    for (int c = 0; c < 100; ++c) {
        out += "\n  (clip " + std::to_string(c);
        // A track has three curves of 6 times and three of 4, which is 3 * 14 + 3 * 10 = 72
        // numbers; 100 clips of 8 tracks give 57,600.
        for (int t = 0; t < 8; ++t) {
            out += "\n    (track " + std::to_string(t) + " (flags 0x7e0)\n      (rotate" + curve(6) +
                   curve(6) + curve(6) + ")\n      (translate" + curve(4) + curve(4) + curve(4) + "))";
        }
        out += ")";
    }
    return out + ")\n";
}

// Returns the path of a generated file; make runs and the file is written on the first call for
// its slot. A file left by an earlier run is overwritten, so a changed builder takes effect.
const std::string& bench_file(const char* name, std::string (*make)())
{
    static std::filesystem::path dir = std::filesystem::temp_directory_path() / "qt_cook_bench";
    static std::string paths[2];
    // The slot is picked by the first letter: c for the collision file, anything else for the
    // motion file. A third file needs a slot of its own, or it would share a path with one of
    // these.
    std::string& path = paths[name[0] == 'c' ? 0 : 1];
    if (path.empty()) {
        std::filesystem::create_directories(dir);
        path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << make();
    }
    return path;
}

const std::string& collision_file()
{
    return bench_file("collision.sexp", collision_text);
}

const std::string& motion_file()
{
    return bench_file("motion.sexp", motion_text);
}

// A 125 x 200 vertex sheet: 25,000 vertices and 49,302 triangles of one primitive.
void write_model(const std::filesystem::path& dir)
{
    constexpr int kColumns = 125, kRows = 200;
    std::vector<float> positions, normals, uvs;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            positions.insert(positions.end(), {float(c), float((c * r) % 7) * 0.25f, float(r)});
            normals.insert(normals.end(), {0.0f, 1.0f, 0.0f});
            uvs.insert(uvs.end(), {float(c) / kColumns, float(r) / kRows});
        }
    }
    std::vector<std::uint16_t> indices;
    for (int r = 0; r + 1 < kRows; ++r) {
        for (int c = 0; c + 1 < kColumns; ++c) {
            // 16 bits are enough: the largest index is that of the last vertex, 24,999.
            const auto v = static_cast<std::uint16_t>(r * kColumns + c);
            // Two triangles for each grid square, wound the same way and sharing the edge from v +
            // 1 to v + kColumns. The first square gives 0 1 125 and 1 126 125; the 124 * 199
            // squares give 49,352 triangles and 148,056 indices.
            indices.insert(indices.end(), {v, std::uint16_t(v + 1), std::uint16_t(v + kColumns)});
            indices.insert(indices.end(), {std::uint16_t(v + 1), std::uint16_t(v + kColumns + 1),
                                           std::uint16_t(v + kColumns)});
        }
    }
    std::string bin;
    // Adds a block to the end of bin and returns the offset where it starts. The blocks touch, so
    // a block's length is the next offset minus its own.
    auto append = [&bin](const void* data, std::size_t n) {
        bin.append(static_cast<const char*>(data), n);
        return bin.size() - n;
    };
    // The offsets come out as 0, 300,000, 600,000 and 800,000. With the 2-byte indices last, the
    // float blocks all start on a multiple of four.
    const std::size_t p = append(positions.data(), positions.size() * 4);
    const std::size_t n = append(normals.data(), normals.size() * 4);
    const std::size_t t = append(uvs.data(), uvs.size() * 4);
    const std::size_t i = append(indices.data(), indices.size() * 2);
    const std::size_t vertices = positions.size() / 3;
    char json[4096];
    // The arguments follow the order of the %zu fields: the whole buffer, four pairs of offset and
    // length, three vertex counts, the index count. The positions' max is written by hand: 124 and
    // 199 are the last column and row, and 6 * 0.25 = 1.5 is the greatest height. It has to change
    // with kColumns and kRows.
    std::snprintf(
        json, sizeof json,
        R"({"asset":{"version":"2.0"},"extras":{"asset":1,"first_slot":0},"scene":0,)"
        R"("scenes":[{"nodes":[0]}],"nodes":[{"children":[1],"extras":{"slot":0}},)"
        R"({"mesh":0,"extras":{"first_section":0,"opaque_count":1}}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"NORMAL":1,"TEXCOORD_0":2},"indices":3,)"
        R"("material":0}]}],"materials":[{"extras":{"flags":1,"tex":[0,-1,-1,-1]}}],)"
        R"("buffers":[{"uri":"sheet.bin","byteLength":%zu}],"bufferViews":[)"
        R"({"buffer":0,"byteOffset":%zu,"byteLength":%zu},{"buffer":0,"byteOffset":%zu,"byteLength":%zu},)"
        R"({"buffer":0,"byteOffset":%zu,"byteLength":%zu},{"buffer":0,"byteOffset":%zu,"byteLength":%zu}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"count":%zu,"type":"VEC3",)"
        R"("min":[0,0,0],"max":[124,1.5,199]},)"
        R"({"bufferView":1,"componentType":5126,"count":%zu,"type":"VEC3"},)"
        R"({"bufferView":2,"componentType":5126,"count":%zu,"type":"VEC2"},)"
        R"({"bufferView":3,"componentType":5123,"count":%zu,"type":"SCALAR"}]})",
        bin.size(), p, n - p, n, t - n, t, i - t, i, bin.size() - i, vertices, vertices, vertices,
        indices.size());
    std::ofstream(dir / "sheet.gltf", std::ios::binary) << json;
    std::ofstream(dir / "sheet.bin", std::ios::binary) << bin;
}

const std::filesystem::path& model_dir()
{
    // The lambda runs on the first call only, which the benchmarks make before their loops, so
    // writing the model isn't timed.
    static const std::filesystem::path dir = [] {
        const std::filesystem::path d = std::filesystem::temp_directory_path() / "qt_cook_bench" / "models";
        std::filesystem::create_directories(d);
        write_model(d);
        return d;
    }();
    return dir;
}

void bm_cgltf_parse_and_load(benchmark::State& state)
{
    const std::string path = (model_dir() / "sheet.gltf").string();
    for (auto _ : state) {
        cgltf_options options{};
        cgltf_data* data = nullptr;
        // The load runs only after a successful parse, since it needs data; it finds sheet.bin
        // relative to path. data starts out null, which cgltf_free accepts, so the free below
        // serves both outcomes.
        if (cgltf_parse_file(&options, path.c_str(), &data) != cgltf_result_success ||
            cgltf_load_buffers(&options, data, path.c_str()) != cgltf_result_success) {
            state.SkipWithError("cgltf can't read the sheet");
        }
        cgltf_free(data);
    }
}

// The check cook_model must run before it reads anything: its scan of every index is
// part of the conversion's cost.
void bm_cgltf_parse_load_and_validate(benchmark::State& state)
{
    const std::string path = (model_dir() / "sheet.gltf").string();
    for (auto _ : state) {
        cgltf_options options{};
        cgltf_data* data = nullptr;
        // Validation comes after the load because cgltf can check the index values against the
        // vertex count only when the buffer's bytes are there. The time beyond
        // bm_cgltf_parse_and_load is the cost of this step.
        if (cgltf_parse_file(&options, path.c_str(), &data) != cgltf_result_success ||
            cgltf_load_buffers(&options, data, path.c_str()) != cgltf_result_success ||
            cgltf_validate(data) != cgltf_result_success) {
            state.SkipWithError("cgltf can't read the sheet");
        }
        cgltf_free(data);
    }
}

void bm_cook_model(benchmark::State& state)
{
    // item names the file relative to this folder, so the folder is the parent of models.
    const std::string folder = model_dir().parent_path().string();
    const PackPlanItem item{2, 1, "models/sheet.gltf", 0};
    for (auto _ : state) {
        CookedModelSet set;
        std::string error;
        if (!cook_model(folder, item, set, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(set.objects.data());
    }
}

void bm_make_sample_data_scale_20(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qt_cook_bench" / "sample";
    for (auto _ : state) {
        state.PauseTiming();
        // Each run starts without the folder; clearing it isn't timed.
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
        SampleDataOptions options;
        options.folder = folder.string();
        options.scale = 20;
        std::string summary, error;
        if (!make_sample_data(options, summary, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::filesystem::remove_all(folder);
}

// Call it after the loop, when iterations() is final. The bytes are those of the file at path,
// whatever the benchmark did with it, so rates for the same file can be set against each other.
void set_rate(benchmark::State& state, const std::string& path)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

void bm_parse_collision_file(benchmark::State& state)
{
    const std::string& path = collision_file();
    for (auto _ : state) {
        bsexp::SexpDocument doc;
        std::string error;
        // doc is new in each iteration, so building and freeing the tree are both timed.
        benchmark::DoNotOptimize(bsexp::read_sexp_file(path, doc, error));
    }
    set_rate(state, path);
}

void bm_cook_collision_grid(benchmark::State& state)
{
    const std::string& path = collision_file();
    for (auto _ : state) {
        CollisionGrid grid;
        std::string error;
        if (!cook_collision_grid(path, grid, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(grid.triangles.data());
    }
    set_rate(state, path);
}

void bm_parse_motion_file(benchmark::State& state)
{
    const std::string& path = motion_file();
    for (auto _ : state) {
        bsexp::SexpDocument doc;
        std::string error;
        benchmark::DoNotOptimize(bsexp::read_sexp_file(path, doc, error));
    }
    set_rate(state, path);
}

void bm_cook_motion_clips(benchmark::State& state)
{
    const std::string& path = motion_file();
    for (auto _ : state) {
        MotionSet set;
        std::string error;
        if (!cook_motion_clips(path, set, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(set.clips.data());
    }
    set_rate(state, path);
}

// A parsed bench file and room for every one of its elements as a float.
struct ParsedNumbers {
    // A failed parse leaves source empty, which bm_read_numbers checks before it reads. The array
    // is sized by the tree's node count: each number written comes from a node of its own, so the
    // readers can write without checking for room.
    explicit ParsedNumbers(const std::string& path)
    {
        std::string error;
        if (bsexp::read_sexp_file(path, doc, error)) {
            form = bsexp::sexp_top_form(doc, 0);
        }
        if (form.storage != nullptr) {
            source.emplace(*form.storage);
            out.resize(source->count);
        }
    }

    // Declared first so that it is destroyed last: form and source refer to its tree.
    bsexp::SexpDocument doc;
    bsexp::SexpRef form;
    std::optional<CookNodeSource> source;
    std::vector<float> out;
};

// The cook's inline element readers.
struct CookReaders {
    // Integers go into the same float array. A float holds whole numbers exactly up to 16,777,216,
    // far above what the builders write.
    static float int_at(const CookNodeSource& s, std::uint32_t e)
    {
        return static_cast<float>(cook_int_at(s, e));
    }
    static float float_at(const CookNodeSource& s, std::uint32_t e) { return cook_float_at(s, e); }
};

// Their peer: std::from_chars on each element's bytes (decimal only, so the few hex
// words read as 0; the time is what counts).
struct FromCharsReaders {
    static float int_at(const CookNodeSource& s, std::uint32_t e)
    {
        const std::string_view text = s.at(e).text;
        long value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return static_cast<float>(value);
    }
    static float float_at(const CookNodeSource& s, std::uint32_t e)
    {
        const std::string_view text = s.at(e).text;
        float value = 0.0f;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
};

// The elements after the head of list, read as integers or floats; returns the end of
// what was written. The write position stays in a register, as in the readers' loops.
template <typename R>
float* read_ints(const CookNodeSource& s, std::uint32_t list, float* out)
{
    // next steps past the list's head. An index at or beyond s.count means no further sibling, so
    // a list with just a head writes nothing and out comes back unchanged.
    for (std::uint32_t e = s.next(s.first_child(list)); e < s.count; e = s.nodes[e].next_sibling) {
        *out++ = R::int_at(s, e);
    }
    return out;
}

template <typename R>
float* read_floats(const CookNodeSource& s, std::uint32_t list, float* out)
{
    for (std::uint32_t e = s.next(s.first_child(list)); e < s.count; e = s.nodes[e].next_sibling) {
        *out++ = R::float_at(s, e);
    }
    return out;
}

// Triangle rows of twelve floats and a surface, the cell size and centre floats, every
// other list integers.
template <typename R>
float* read_collision_numbers(const CookNodeSource& s, std::uint32_t form, float* out)
{
    // Lists are told apart by their head, so their order in the file doesn't matter. Without a
    // branch of its own, a cell size such as 12.5 would go to the integer reader.
    for (std::uint32_t list = s.first_child(form); list < s.count; list = s.nodes[list].next_sibling) {
        if (s.headed_by(list, "cell") || s.headed_by(list, "centre-original")) {
            out = read_floats<R>(s, list, out);
        } else if (!s.headed_by(list, "triangles") && !s.headed_by(list, "floor-triangles")) {
            out = read_ints<R>(s, list, out);
        } else {
            // A row must hold thirteen elements, since the loop below goes by count and not to the
            // row's end. The 3,300 rows of the collision file give 42,900 numbers.
            for (std::uint32_t row = s.next(s.first_child(list)); row < s.count;
                 row = s.nodes[row].next_sibling) {
                std::uint32_t element = s.first_child(row);
                for (int k = 0; k < 12; ++k) {
                    *out++ = R::float_at(s, element);
                    element = s.next(element);
                }
                *out++ = R::int_at(s, element);
            }
        }
    }
    return out;
}

// Each curve's kind and times as integers, its values as floats; the few clip ids,
// flags and slot clips left out.
template <typename R>
float* read_curve_numbers(const CookNodeSource& s, std::uint32_t list, float* out)
{
    // A curve is read by position: head, kind, times, values. The return here keeps the walk below
    // from going into the curve's own lists.
    if (s.headed_by(list, "curve")) {
        const std::uint32_t kind = s.next(s.first_child(list));
        const std::uint32_t times = s.next(kind);
        *out++ = R::int_at(s, kind);
        out = read_ints<R>(s, times, out);
        return read_floats<R>(s, s.next(times), out);
    }
    // Goes down through clip, track and rotate or translate until it meets a curve. Plain elements
    // are skipped; a list such as flags holds nothing else, so it adds no numbers.
    for (std::uint32_t child = s.first_child(list); child < s.count; child = s.nodes[child].next_sibling) {
        if (s.is_list(child)) {
            out = read_curve_numbers<R>(s, child, out);
        }
    }
    return out;
}

void bm_read_numbers(benchmark::State& state, const std::string& path,
                     float* (*read)(const CookNodeSource&, std::uint32_t, float*))
{
    // Parsing happens here, outside the loop, so the loop times just the walk and the conversions.
    ParsedNumbers parsed(path);
    if (!parsed.source) {
        state.SkipWithError("the bench file doesn't parse");
        return;
    }
    float* end = nullptr;
    for (auto _ : state) {
        // Each pass overwrites the same array. ClobberMemory makes the compiler treat the stored
        // floats as read, so it can't drop the writes.
        end = read(*parsed.source, parsed.form.index, parsed.out.data());
        benchmark::DoNotOptimize(end);
        benchmark::ClobberMemory();
    }
    set_rate(state, path);
    // The length of one pass, taken from the last write position; a changed walk or builder shows
    // up here.
    state.counters["numbers"] = static_cast<double>(end - parsed.out.data());
}

void bm_read_collision_numbers(benchmark::State& state)
{
    bm_read_numbers(state, collision_file(), read_collision_numbers<CookReaders>);
}

void bm_read_collision_numbers_from_chars(benchmark::State& state)
{
    bm_read_numbers(state, collision_file(), read_collision_numbers<FromCharsReaders>);
}

void bm_read_motion_numbers(benchmark::State& state)
{
    bm_read_numbers(state, motion_file(), read_curve_numbers<CookReaders>);
}

void bm_read_motion_numbers_from_chars(benchmark::State& state)
{
    bm_read_numbers(state, motion_file(), read_curve_numbers<FromCharsReaders>);
}

} // namespace

BENCHMARK(bm_parse_collision_file)->Apply(qt_bench::repeated);
BENCHMARK(bm_cook_collision_grid)->Apply(qt_bench::repeated);
BENCHMARK(bm_read_collision_numbers)->Apply(qt_bench::repeated);
BENCHMARK(bm_read_collision_numbers_from_chars)->Apply(qt_bench::repeated);
BENCHMARK(bm_parse_motion_file)->Apply(qt_bench::repeated);
BENCHMARK(bm_cook_motion_clips)->Apply(qt_bench::repeated);
BENCHMARK(bm_read_motion_numbers)->Apply(qt_bench::repeated);
BENCHMARK(bm_read_motion_numbers_from_chars)->Apply(qt_bench::repeated);
BENCHMARK(bm_cgltf_parse_and_load)->Apply(qt_bench::repeated);
BENCHMARK(bm_cgltf_parse_load_and_validate)->Apply(qt_bench::repeated);
BENCHMARK(bm_cook_model)->Apply(qt_bench::repeated);
// One iteration for each of three repetitions: the benchmark library doesn't choose the iteration
// count here, so the sample data is made three times and no more.
BENCHMARK(bm_make_sample_data_scale_20)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);
BENCHMARK_MAIN();
