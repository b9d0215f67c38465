// The disc reader's hot paths: the release digest over a whole default.xbe (beside memcpy of
// the same bytes), typed reads at virtual addresses, and opening a sparse 7 GB full disc image
// of 2,000 files in 40 folders and reading every file.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_repeat.h"
#include "setup/game_source.h"
#include "setup/xbe_image.h"
#include "setup/xbe_release.h"

namespace {

constexpr std::size_t retail_size = 5836800;

void BM_Fnv1a64Retail(benchmark::State& state)
{
    std::vector<std::uint8_t> bytes(retail_size);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 131);
    for (auto _ : state)
        benchmark::DoNotOptimize(fnv1a64(bytes.data(), bytes.size()));
}
BENCHMARK(BM_Fnv1a64Retail)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

void BM_MemcpyRetail(benchmark::State& state)
{
    std::vector<std::uint8_t> from(retail_size, 1);
    std::vector<std::uint8_t> to(retail_size);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyRetail)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

XbeImage three_section_image()
{
    std::vector<std::uint8_t> bytes(0x10000);
    std::memcpy(bytes.data(), "XBEH", 4);
    const auto put = [&](std::size_t at, std::uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); };
    put(0x104, 0x10000);
    put(0x11C, 3);
    put(0x120, 0x10000 + 0x200);
    for (std::uint32_t i = 0; i < 3; ++i) {
        put(0x200 + 56 * i + 4, 0x100000 + 0x4000 * i);
        put(0x200 + 56 * i + 8, 0x4000);
        put(0x200 + 56 * i + 12, 0x1000 + 0x4000 * i);
        put(0x200 + 56 * i + 16, 0x3000);
    }
    XbeImage image;
    std::string error;
    xbe_parse(image, std::move(bytes), "default.xbe", error);
    return image;
}

void BM_XbeReadU32Million(benchmark::State& state)
{
    const XbeImage image = three_section_image();
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (std::uint32_t i = 0; i < 1000000; ++i)
            sum += xbe_read_u32(image, 0x100000 + (i * 4) % 0xC000);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_XbeReadU32Million)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

// The image, built once by the tests' disc builder.
const std::string& sparse_image()
{
    static const std::string path = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qt_bench_disc";
        std::filesystem::create_directories(dir);
        const std::string json = (dir / "image.json").string();
        const std::string image = (dir / "image.iso").string();
        FILE* out = std::fopen(json.c_str(), "w");
        std::string entries;
        for (int f = 0; f < 2000; ++f) {
            char path[48];
            std::snprintf(path, sizeof path, "dir%02d/file%04d.bin", f % 40, f);
            entries += std::string(f ? "," : "") + "{\"path\": \"" + path + "\", \"text\": \"" +
                       std::string(static_cast<std::size_t>(1 + f % 3000), static_cast<char>('a' + f % 26)) +
                       "\"}";
        }
        std::fprintf(out, "{\"offset\": %d, \"size\": 7000000000, \"entries\": [%s]}", 0x18300000,
                     entries.c_str());
        std::fclose(out);
        const std::string command = std::string("'") + QT_DISC_PYTHON + "' '" + QT_DISC_BUILD + "' image '" +
                                    image + "' '" + json + "' > /dev/null";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "disc builder failed\n");
        return image;
    }();
    return path;
}

void BM_OpenSparseImage(benchmark::State& state)
{
    const std::string& path = sparse_image();
    for (auto _ : state) {
        GameSource source;
        SourceFailure failure = SourceFailure::none;
        std::string error;
        if (!open_game_source(source, path, failure, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(source.files.size());
    }
}
BENCHMARK(BM_OpenSparseImage)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

void BM_ReadEveryFile(benchmark::State& state)
{
    GameSource source;
    SourceFailure failure = SourceFailure::none;
    std::string error;
    if (!open_game_source(source, sparse_image(), failure, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        std::size_t total = 0;
        for (const auto& [key, file] : source.files)
            if (!file.is_dir)
                total += read_source_file(source, key).size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadEveryFile)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
