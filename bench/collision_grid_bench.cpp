// The grid step on a dense stage floor (20,000 triangles, 60,000 refs) beside the bare
// number texts of the same grid in the same run: snprintf "%.9g" of its 240,000 floats and
// std::to_chars of its cells and refs into one buffer. The goal is at most 1.5 times their
// time. Beside them, the cook's reader on the written file (as bench_cook measures it).
#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_repeat.h"
#include "cook/readers/collision_grid_reader.h"
#include "extract/collision/collision_grid_text.h"

namespace {

// Builds a binary collision grid in memory, then times its conversion to text, the formatting of
// its numbers with no layout, and the reading of the finished text. bench_grid_bytes makes the
// bytes once and both writers read them, so their times can be compared directly. bench_grid_file
// converts the same bytes and writes the text to a temporary file once, for the cook benchmark.
// The bytes hold header words, cells, floor cells, triangles, refs and floor refs; bench_grid and
// bm_bare_number_texts each work out the offsets, so a change to the layout has to reach both.
constexpr std::uint32_t kBenchTriangles = 20000;
constexpr std::uint32_t kBenchRefs = 60000;
constexpr std::uint32_t kBenchFloorRefs = 2000;
constexpr std::uint64_t kBenchCellsAt = 32;
constexpr std::uint64_t kBenchCells = 4096;
// The cells end at 32 + 4 * 4,096 = 16,416; bench_grid puts the floor ref count at 16,428, the
// word just before this offset.
constexpr std::uint64_t kBenchFloorCellsAt = 16432;
constexpr std::uint64_t kBenchFloorCells = 1024;

void bench_put(std::vector<std::uint8_t>& bytes, std::uint64_t at, std::uint32_t value)
{
    // memcpy writes the word in the host's byte order and needs no alignment; at + 4 must not pass
    // the end of bytes.
    std::memcpy(bytes.data() + at, &value, 4);
}

std::vector<std::uint8_t> bench_grid()
{
    const std::uint64_t refs_at = extract::kGridHeaderBytes + extract::kGridTriangleBytes * kBenchTriangles;
    const std::uint64_t floor_refs_at = refs_at + 4 * kBenchRefs;
    std::vector<std::uint8_t> bytes(floor_refs_at + 4 * kBenchFloorRefs, 0);
    bench_put(bytes, 0, 32);
    bench_put(bytes, 4, 4);
    bench_put(bytes, 8, 32);
    bench_put(bytes, 24, kBenchTriangles);
    bench_put(bytes, 28, kBenchRefs);
    bench_put(bytes, 16428, kBenchFloorRefs);
    // Every fifth cell is all ones. The largest of the others is 4,094 * 14 = 57,316, which stays
    // below the 60,000 refs.
    for (std::uint64_t c = 0; c < kBenchCells; ++c)
        bench_put(bytes, kBenchCellsAt + 4 * c,
                  c % 5 == 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(c * 14));
    for (std::uint64_t c = 0; c < kBenchFloorCells; ++c)
        bench_put(bytes, kBenchFloorCellsAt + 4 * c, static_cast<std::uint32_t>(c % 2000));
    // A floor's vertices: coordinates a few hundred units out with fractions, unit normals.
    for (std::uint32_t t = 0; t < kBenchTriangles; ++t) {
        const std::uint64_t at = extract::kGridHeaderBytes + extract::kGridTriangleBytes * t;
        for (std::uint32_t k = 0; k < 12; ++k) {
            // For the nine coordinates, the terms in t and k make neighbouring values differ and
            // give them fractions to print: t = 1, k = 2 is 1.37 - 250 + 0.013 * 15 = -248.435.
            const float value = k >= 9 ? (k == 10 ? 0.999847710f : 0.0174524058f * float(k - 10))
                                       : float(t % 400) * 1.37f - 250.0f + 0.013f * float(k * 7 + t % 13);
            bench_put(bytes, at + 4 * k, std::bit_cast<std::uint32_t>(value));
        }
        bench_put(bytes, at + 48, 1000 + t % 11);
    }
    // Two triangle indices, then all ones: 0, 1, 0xFFFFFFFF, 3, 4, 0xFFFFFFFF. The modulo keeps
    // each index below the triangle count.
    for (std::uint32_t r = 0; r < kBenchRefs; ++r)
        bench_put(bytes, refs_at + 4 * r, r % 3 == 2 ? 0xFFFFFFFFu : r % kBenchTriangles);
    for (std::uint32_t r = 0; r < kBenchFloorRefs; ++r)
        bench_put(bytes, floor_refs_at + 4 * r, 0xFFFFFFFFu);
    return bytes;
}

const std::vector<std::uint8_t>& bench_grid_bytes()
{
    static const std::vector<std::uint8_t> bytes = bench_grid();
    return bytes;
}

const std::array<std::uint32_t, extract::kGridSurfaceWords> kBenchSurfaceBits = {1,  2,   4,   8,   16,  32,
                                                                                 64, 128, 256, 512, 1024};

void bm_collision_grid_text(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = bench_grid_bytes();
    std::size_t written = 0;
    for (auto _ : state) {
        // A fresh grid each time, so allocating and freeing the text is part of the measured cost.
        extract::CollisionGridText grid;
        if (extract::collision_grid_text(bytes, 40, "stage+0x0", kBenchSurfaceBits, grid) !=
            extract::GridRefusal::none) {
            state.SkipWithError("the grid was refused");
            break;
        }
        written = grid.text.size();
        benchmark::DoNotOptimize(grid.text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}

// The numbers alone: what any writer of this text has to spend, with no layout.
void bm_bare_number_texts(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = bench_grid_bytes();
    const std::uint64_t refs_at = extract::kGridHeaderBytes + extract::kGridTriangleBytes * kBenchTriangles;
    for (auto _ : state) {
        std::string out;
        // Room for everything, so no append reallocates: "%.9g" gives at most 15 characters for a
        // float, so the 240,000 floats take at most 3.6 million of these 8,388,608 bytes, and the
        // integers far less.
        out.reserve(8 << 20);
        char text[32];
        for (std::uint32_t t = 0; t < kBenchTriangles; ++t) {
            const std::uint64_t at = extract::kGridHeaderBytes + extract::kGridTriangleBytes * t;
            for (std::uint32_t k = 0; k < 12; ++k) {
                float value = 0.0f;
                std::memcpy(&value, bytes.data() + at + 4 * k, 4);
                // text is filled while the arguments are evaluated, before append copies from it.
                // Nine significant digits are enough to give back the same float.
                out.append(text,
                           static_cast<std::size_t>(std::snprintf(text, sizeof text, "%.9g", double(value))));
            }
        }
        const auto ints = [&](std::uint64_t from, std::uint64_t count) {
            for (std::uint64_t k = 0; k < count; ++k) {
                // Signed, so a word of all ones is written as -1.
                std::int32_t value = 0;
                std::memcpy(&value, bytes.data() + from + 4 * k, 4);
                out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
            }
        };
        ints(kBenchCellsAt, kBenchCells);
        ints(kBenchFloorCellsAt, kBenchFloorCells);
        // The floor refs follow the refs directly, so one run of 62,000 words covers both.
        ints(refs_at, kBenchRefs + kBenchFloorRefs);
        benchmark::DoNotOptimize(out.data());
    }
}

const std::string& bench_grid_file()
{
    static std::string path;
    if (path.empty()) {
        extract::CollisionGridText grid;
        extract::collision_grid_text(bench_grid_bytes(), 40, "stage+0x0", kBenchSurfaceBits, grid);
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qt_collision_grid_bench";
        std::filesystem::create_directories(dir);
        path = (dir / "0040_stage.sexp").string();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is handed out.
        std::ofstream(path, std::ios::binary) << grid.text;
    }
    return path;
}

void bm_cook_collision_grid_on_it(benchmark::State& state)
{
    const std::string& path = bench_grid_file();
    for (auto _ : state) {
        CollisionGrid grid;
        std::string error;
        if (!cook_collision_grid(path, grid, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(grid.triangles.data());
    }
    // Counts the bytes of text read, as bm_collision_grid_text counts those written, so the two
    // rates compare.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

} // namespace

BENCHMARK(bm_collision_grid_text)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_bare_number_texts)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_cook_collision_grid_on_it)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
