// The cook's grid and motion converters beside read_sexp_file of the same files alone,
// in MB per second of file text: a full 32 x 4 x 32 grid with 3,000 triangles and a
// motion file of 100 clips. The conversion should add at most half the parse time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_repeat.h"
#include "cook/collision_grid_reader.h"
#include "cook/motion_reader.h"
#include "sexp/sexp_file.h"

namespace {

std::string runs(int count, int modulo)
{
    std::string out;
    for (int k = 0; k < count; ++k) {
        out += k % 32 == 0 ? "\n    " : " ";
        out += std::to_string(k % modulo == 0 ? -1 : k % 3000);
    }
    return out;
}

std::string triangle_rows(int count)
{
    std::string out;
    char row[256];
    for (int t = 0; t < count; ++t) {
        std::snprintf(row, sizeof row, "\n    (%.9g 0 %.9g %.9g 1.5 -2.25 0.100000001 3 %.9g 0 1 0 %d)",
                      t * 0.37, t * -1.13, t + 0.5, t * 0.01, 1000 + t % 11);
        out += row;
    }
    return out;
}

std::string collision_text()
{
    return ";; collision grid 40 (bench), see tools/extract/collision\n"
           "(collision-grid (asset 40)\n  (dims 32 4 32) (cell 12.5 8 12.5)\n"
           "  (centre-original 0 4 -100.25)\n"
           "  (surface-bits 0x1 0x2 0x4 0x8 0x10 0x20 0x40 0x80 0x100 0x200 0x400)\n"
           "  (triangles" +
           triangle_rows(3000) + ")\n  (cells" + runs(4096, 7) + ")\n  (refs" + runs(12000, 5) +
           ")\n  (floor-triangles" + triangle_rows(300) + ")\n  (floor-cells" + runs(1024, 3) +
           ")\n  (floor-refs" + runs(2000, 4) + "))\n";
}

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
        for (int t = 0; t < 8; ++t) {
            out += "\n    (track " + std::to_string(t) + " (flags 0x7e0)\n      (rotate" + curve(6) +
                   curve(6) + curve(6) + ")\n      (translate" + curve(4) + curve(4) + curve(4) + "))";
        }
        out += ")";
    }
    return out + ")\n";
}

const std::string& bench_file(const char* name, std::string (*make)())
{
    static std::filesystem::path dir = std::filesystem::temp_directory_path() / "qt_cook_bench";
    static std::string paths[2];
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

} // namespace

BENCHMARK(bm_parse_collision_file)->Apply(qt_bench::repeated);
BENCHMARK(bm_cook_collision_grid)->Apply(qt_bench::repeated);
BENCHMARK(bm_parse_motion_file)->Apply(qt_bench::repeated);
BENCHMARK(bm_cook_motion_clips)->Apply(qt_bench::repeated);
BENCHMARK_MAIN();
