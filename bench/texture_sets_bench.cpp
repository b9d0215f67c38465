// The textures family's work: 64 made-up DXT1 and DXT5 sets of 256 to 1024 a side decoded,
// and decoded and written as PNG files, beside Pillow decoding the same blocks and saving
// PNG files at its default level, timed in the same run (its best of three).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_repeat.h"
#include "extract/textures/read_texture_set.h"
#include "setup/rgba_png.h"

namespace {

// Builds the made-up set files once in memory and feeds the same bytes to three benchmarks. The
// two decoding benchmarks pass each whole file to the reader and stop at the first that doesn't
// give exactly one picture. The peer strips the headers, writes the bare blocks and a list of them
// to a temporary folder, and runs a Python script that prints two times. Those times arrive as
// counters, so they are what to compare, not the peer's own measured time, which also covers file
// writing and interpreter start.
constexpr int kSets = 64;

struct BenchSet {
    int width = 0;
    int height = 0;
    bool dxt5 = false;
    std::vector<std::uint8_t> bytes; // the whole set file
    std::size_t data_at = 0;         // its blocks
};

// Stores the low byte first, so 12 becomes 0C 00 00 00. The four bytes at the offset must already
// exist, as the vector isn't grown here.
void bench_put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
    }
}

// One texture of smooth colour ramps, so the PNG files compress as pictures do.
BenchSet make_bench_set(int index)
{
    // Width changes with each index, height with every third and the format with each, so the mix
    // repeats after 18 sets. Index 5 gives 1024 by 512 in DXT5.
    const int sides[] = {256, 512, 1024};
    BenchSet set;
    set.width = sides[index % 3];
    set.height = sides[(index / 3) % 3];
    set.dxt5 = index % 2 == 1;
    // A block covers 4 by 4 pixels, so a 256 by 256 DXT1 set has 64 * 64 blocks of 8 bytes, 32,768
    // in all after the 32 header bytes.
    const std::size_t block_bytes = set.dxt5 ? 16 : 8;
    const int bw = set.width / 4;
    const int bh = set.height / 4;
    set.data_at = 8 + 4 + 20;
    set.bytes.assign(set.data_at + std::size_t(bw) * std::size_t(bh) * block_bytes, 0);
    bench_put_u32(set.bytes, 0, 0x80000101);
    bench_put_u32(set.bytes, 4, 1);
    bench_put_u32(set.bytes, 8, 12);
    bench_put_u32(set.bytes, 12 + 4, std::uint32_t(set.data_at));
    bench_put_u32(set.bytes, 12 + 12, (set.dxt5 ? 0x0Fu : 0x0Cu) << 8);
    // Both sides are stored less one, the height from bit 12 up: 1024 by 512 packs as 0x3FF |
    // 0x1FF << 12 = 0x1FF3FF.
    bench_put_u32(set.bytes, 12 + 16, std::uint32_t(set.width - 1) | std::uint32_t(set.height - 1) << 12);
    std::uint8_t* block = set.bytes.data() + set.data_at;
    for (int by = 0; by < bh; ++by) {
        for (int bx = 0; bx < bw; ++bx, block += block_bytes) {
            std::uint8_t* colour = block;
            // A DXT5 block opens with 8 alpha bytes, two end values and then six bytes of 3-bit
            // indices, so its colour half starts at byte 8. A DXT1 block is the colour half alone.
            if (set.dxt5) {
                block[0] = std::uint8_t(bx * 255 / bw);
                block[1] = std::uint8_t(255 - by * 255 / bh);
                for (int b = 2; b < 8; ++b) {
                    block[b] = std::uint8_t(0x24 + (bx & 3));
                }
                colour = block + 8;
            }
            // The end colours are 5:6:5 values. Dividing by the block count keeps each ramp inside
            // its field: with 64 columns the last red is 63 * 31 / 64 = 30. In DXT1 the order of
            // c0 and c1 also picks the mode, four colours when c0 is greater, else three and
            // transparent black, and these ramps give both.
            const std::uint32_t c0 =
                std::uint32_t(bx * 31 / bw) << 11 | std::uint32_t(by * 63 / bh) << 5 | 31;
            const std::uint32_t c1 = std::uint32_t(index & 31) << 11 | std::uint32_t(bx * 31 / bw);
            colour[0] = std::uint8_t(c0);
            colour[1] = std::uint8_t(c0 >> 8);
            colour[2] = std::uint8_t(c1);
            colour[3] = std::uint8_t(c1 >> 8);
            for (int b = 4; b < 8; ++b) {
                // The shift binds before the exclusive or, and the cast drops bits above the
                // eighth. Block row 0 keeps 0x1B, indices 3, 2, 1, 0 across; row 1 turns byte 4
                // into 0x1B ^ 0x10 = 0x0B.
                colour[b] = std::uint8_t(0x1B ^ (by & 7) << b);
            }
        }
    }
    return set;
}

const std::vector<BenchSet>& bench_sets()
{
    // Made on the first call and shared from then on. The decoding benchmarks call this ahead of
    // their loops, which keeps the making out of their times.
    static const std::vector<BenchSet> sets = [] {
        std::vector<BenchSet> made;
        for (int i = 0; i < kSets; ++i) {
            made.push_back(make_bench_set(i));
        }
        return made;
    }();
    return sets;
}

// Pillow's best decode and decode-and-save times in milliseconds, or -1 when it can't run.
std::pair<double, double> pillow_times(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder / "pillow");
    std::ofstream list(folder / "list.txt");
    for (int i = 0; i < kSets; ++i) {
        const BenchSet& set = bench_sets()[std::size_t(i)];
        const std::filesystem::path blocks = folder / ("blocks_" + std::to_string(i) + ".bin");
        // Only the blocks go out, without the header. The temporary stream closes at the end of
        // the statement, so the file is complete before the script starts.
        std::ofstream(blocks, std::ios::binary)
            .write(reinterpret_cast<const char*>(set.bytes.data() + set.data_at),
                   std::streamsize(set.bytes.size() - set.data_at));
        // One line per set: 3 for DXT5 or 1 for DXT1, the sides, then the path. Set 1 starts "3
        // 512 256".
        list << (set.dxt5 ? 3 : 1) << " " << set.width << " " << set.height << " " << blocks.string() << "\n";
    }
    // Flushes the list to disk; the script could otherwise read it cut short.
    list.close();
    const std::string command = std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_TEXTURE_SET_MODEL +
                                "' time-pillow '" + (folder / "list.txt").string() + "' '" +
                                (folder / "pillow").string() + "' 3";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::pair<double, double> times{-1.0, -1.0};
    if (pipe != nullptr) {
        // Both numbers must parse. A lone first number would already have overwritten its -1, so
        // the pair is put back whole.
        if (std::fscanf(pipe, "%lf %lf", &times.first, &times.second) != 2) {
            times = {-1.0, -1.0};
        }
        pclose(pipe);
    }
    return times;
}

std::filesystem::path bench_folder()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quarrytide-bench-textures";
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_DecodeSets(benchmark::State& state)
{
    const std::vector<BenchSet>& sets = bench_sets();
    std::size_t pixels = 0;
    for (auto _ : state) {
        for (const BenchSet& set : sets) {
            std::string error;
            const std::vector<extract::TexturePicture> pictures = extract::read_texture_set(set.bytes, error);
            if (pictures.size() != 1) {
                state.SkipWithError(error.c_str());
                return;
            }
            // Four bytes a pixel. One pass over the 64 sets comes to 22,544,384 pixels, and the
            // rate counter turns the running sum into megapixels a second.
            pixels += pictures[0].rgba.size() / 4;
            benchmark::DoNotOptimize(pictures[0].rgba.data());
        }
    }
    state.counters["Mpixels"] = benchmark::Counter(double(pixels) * 1e-6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeSets)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);

void BM_DecodeAndWritePng(benchmark::State& state)
{
    const std::vector<BenchSet>& sets = bench_sets();
    const std::filesystem::path folder = bench_folder() / "ours";
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        for (std::size_t i = 0; i < sets.size(); ++i) {
            std::string error;
            const std::vector<extract::TexturePicture> pictures =
                extract::read_texture_set(sets[i].bytes, error);
            char name[32];
            // Names run from 00.png to 63.png, so later repetitions overwrite the same files and
            // the folder doesn't grow.
            std::snprintf(name, sizeof name, "%02zu.png", i);
            if (pictures.size() != 1 || !write_rgba_png((folder / name).string(), pictures[0].width,
                                                        pictures[0].height, pictures[0].rgba.data())) {
                state.SkipWithError("a set didn't decode or write");
                return;
            }
        }
    }
}
BENCHMARK(BM_DecodeAndWritePng)->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(qt_bench::repeated);

// The peer, once: Pillow on the same blocks, its decode alone and its decode and PNG save.
void BM_PillowPeer(benchmark::State& state)
{
    std::pair<double, double> times;
    for (auto _ : state) {
        times = pillow_times(bench_folder());
    }
    state.counters["pillow_decode_ms"] = times.first;
    state.counters["pillow_decode_and_png_ms"] = times.second;
}
BENCHMARK(BM_PillowPeer)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
