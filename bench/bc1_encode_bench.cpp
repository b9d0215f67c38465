// BC1 blocks per second on one thread and RGB PSNR, at the encoder's levels 0, 5, 10, 12
// and 18, beside libsquish's range and cluster fits and the nvcompress program, over one
// made-up corpus of opaque pictures: a smooth gradient, colour noise and hard-edged
// interface art. Then a 1024 x 1024 smooth gradient alone at levels 0 to 18 and with every
// ordering tried, beside libsquish's range, cluster and iterative cluster fits and the
// peer encoder's levels 0 to 18 (its rows' psnr_gap: the same level's PSNR less the
// peer's, goal: not below -0.1 dB; time goal: at most 1.2 times the peer's). Read the
// "max" row's items_per_second (blocks a second) and the psnr counter (dB, the same in
// every repetition).
#include <benchmark/benchmark.h>

#include <squish.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "bench_repeat.h"
#include "cook/codec/bc1_block.h"

namespace {

// Must stay a multiple of 4, because the pictures are cut into 4 x 4 blocks. At 256, x and (x + y)
// / 2 also just fit a byte in the gradient.
constexpr int kSize = 256;
// Has to match the number of pictures corpus() puts in its list: bm_nvcompress indexes them with
// it, and its joined output must cover as many blocks as psnr() reads.
constexpr int kPictures = 3;

// Holds the same pixels twice: in row order for the outside programs, which read picture files,
// and as 4 x 4 tiles for the in-process encoders and psnr().
struct Corpus {
    std::vector<std::vector<std::uint8_t>> pictures; // kSize x kSize RGBA each
    std::vector<std::uint8_t> blocks;                // 64 bytes a block, picture by picture
};

std::vector<std::uint8_t> gradient_picture()
{
    // Filling with 255 makes alpha opaque; the loops below write only the three colour channels.
    std::vector<std::uint8_t> p(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            std::uint8_t* px = &p[(y * kSize + x) * 4];
            px[0] = static_cast<std::uint8_t>(x);
            px[1] = static_cast<std::uint8_t>((x + y) / 2);
            px[2] = static_cast<std::uint8_t>(127.5 + 127.5 * std::sin(y * 0.05 + x * 0.02));
        }
    }
    return p;
}

std::vector<std::uint8_t> noise_picture()
{
    std::vector<std::uint8_t> p(kSize * kSize * 4, 255);
    // The fixed seed gives the same picture on each run, as the standard defines mt19937's
    // sequence, so PSNR figures can be compared between runs.
    std::mt19937 rng(51);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            std::uint8_t* px = &p[(y * kSize + x) * 4];
            // Peaks at 127 + 63 = 190, so the cast doesn't wrap and the left-to-right ramp
            // survives under the noise.
            px[0] = static_cast<std::uint8_t>(x / 2 + rng() % 64);
            px[1] = static_cast<std::uint8_t>(60 + rng() % 40);
            px[2] = static_cast<std::uint8_t>(rng() % 256);
        }
    }
    return p;
}

// Paints 120 rectangles over a flat background. Later ones cover earlier ones, so changing the
// order or number of rng draws changes the picture and its PSNR.
std::vector<std::uint8_t> interface_picture()
{
    std::vector<std::uint8_t> p(kSize * kSize * 4, 255);
    std::mt19937 rng(52);
    const std::uint8_t palette[6][3] = {{20, 24, 40},    {230, 200, 60}, {200, 40, 30},
                                        {240, 240, 240}, {40, 160, 220}, {90, 90, 100}};
    for (int i = 0; i < kSize * kSize; ++i) {
        for (int ch = 0; ch < 3; ++ch) {
            p[i * 4 + ch] = palette[0][ch];
        }
    }
    for (int r = 0; r < 120; ++r) {
        const int x0 = static_cast<int>(rng() % kSize);
        const int y0 = static_cast<int>(rng() % kSize);
        const int w = 1 + static_cast<int>(rng() % 60);
        const int h = 1 + static_cast<int>(rng() % 20);
        // Skips palette entry 0, the background colour, so a rectangle shows wherever it lands on
        // bare background.
        const std::uint8_t* c = palette[1 + rng() % 5];
        // Clips at the picture's edge: with x0 = 250 and w = 60, columns 250 to 255 are painted
        // and the rest dropped.
        for (int y = y0; y < std::min(kSize, y0 + h); ++y) {
            for (int x = x0; x < std::min(kSize, x0 + w); ++x) {
                for (int ch = 0; ch < 3; ++ch) {
                    p[(y * kSize + x) * 4 + ch] = c[ch];
                }
            }
        }
    }
    return p;
}

// Each channel moves by less than one 5:6:5 step across a block, so the cluster fit's
// priority lists decide most blocks.
Corpus wide_gradient()
{
    constexpr int size = 1024;
    Corpus out;
    std::vector<std::uint8_t> p(static_cast<std::size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* px = &p[(static_cast<std::size_t>(y) * size + static_cast<std::size_t>(x)) * 4];
            // Red climbs 255 levels over 1023 pixels, about 0.75 of a level across a block's four
            // columns, while a 5-bit step is about 8 levels. Multiplying before dividing keeps the
            // ramp: x = 5 gives 1275 / 1023 = 1.
            px[0] = static_cast<std::uint8_t>(x * 255 / (size - 1));
            px[1] = static_cast<std::uint8_t>(y * 255 / (size - 1));
            px[2] = static_cast<std::uint8_t>((x + y) * 255 / (2 * size - 2));
        }
    }
    // Blocks go left to right, then top to bottom, the order in which a DDS file stores them.
    // psnr() pairs encoded and source blocks by index alone, so another order here would compare
    // unrelated blocks.
    for (int by = 0; by < size / 4; ++by) {
        for (int bx = 0; bx < size / 4; ++bx) {
            for (int y = 0; y < 4; ++y) {
                const std::uint8_t* row =
                    &p[(static_cast<std::size_t>(by * 4 + y) * size + static_cast<std::size_t>(bx * 4)) * 4];
                out.blocks.insert(out.blocks.end(), row, row + 16);
            }
        }
    }
    // Moved only after the tiling loop, which reads rows through pointers into p.
    out.pictures.push_back(std::move(p));
    return out;
}

// Built on the first call and kept until the program ends. Callers fetch it before their timed
// loops, so making the picture isn't counted.
const Corpus& gradient_corpus()
{
    static const Corpus c = wide_gradient();
    return c;
}

const Corpus& corpus()
{
    static const Corpus c = [] {
        Corpus out;
        out.pictures = {gradient_picture(), noise_picture(), interface_picture()};
        for (const auto& p : out.pictures) {
            for (int by = 0; by < kSize / 4; ++by) {
                for (int bx = 0; bx < kSize / 4; ++bx) {
                    for (int y = 0; y < 4; ++y) {
                        // Byte offset of one four-pixel row of the block: by = 0, bx = 1, y = 2
                        // gives (2 * 256 + 4) * 4 = 2064. Four such 16-byte rows make one 64-byte
                        // block.
                        const std::uint8_t* row = &p[((by * 4 + y) * kSize + bx * 4) * 4];
                        out.blocks.insert(out.blocks.end(), row, row + 16);
                    }
                }
            }
        }
        return out;
    }();
    return c;
}

// Decodes 8 bytes per source block, so encoded must hold at least an eighth of c.blocks' size. The
// squared error is pooled over the whole corpus before the logarithm, so a picture with large
// errors, such as noise, weighs more than it would in a mean of per-picture dB.
double psnr(const Corpus& c, const std::vector<std::uint8_t>& encoded)
{
    const auto& src = c.blocks;
    const std::size_t count = src.size() / 64;
    double total = 0;
    for (std::size_t n = 0; n < count; ++n) {
        std::uint8_t px[64];
        bc1_decode_block(&encoded[n * 8], px, true, 0);
        for (int i = 0; i < 16; ++i) {
            for (int ch = 0; ch < 3; ++ch) {
                const double d = px[i * 4 + ch] - src[n * 64 + i * 4 + ch];
                total += d * d;
            }
        }
    }
    // 48 is 16 pixels times 3 colour channels; alpha is left out.
    const double mse = total / (static_cast<double>(count) * 48.0);
    // A perfect match would divide by zero, so it reports 99 dB instead. A mean squared error of 1
    // gives about 48.1 dB.
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

void init()
{
    // Benchmark functions are entered repeatedly, for repetitions and for finding the iteration
    // count, but the encoder's set-up has to run just once.
    static std::once_flag once;
    std::call_once(once, [] { bc1_encoder_init(0); });
}

// Encode is called as encode(dst, px), with 8 bytes to write and 64 RGBA bytes to read. Taking it
// as a template parameter lets the compiler inline the lambda, so the wrapper adds little to the
// time.
template <typename Encode>
void run_on(benchmark::State& state, const Corpus& c, Encode encode)
{
    init();
    const auto& blocks = c.blocks;
    const std::size_t count = blocks.size() / 64;
    // Allocated before the timed loop; each iteration overwrites the same buffer.
    std::vector<std::uint8_t> out(count * 8);
    for (auto _ : state) {
        for (std::size_t n = 0; n < count; ++n) {
            encode(&out[n * 8], &blocks[n * 64]);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
    // Measured after the loop, so decoding isn't timed, from the blocks the last iteration left.
    state.counters["psnr"] = psnr(c, out);
}

template <typename Encode>
void run(benchmark::State& state, Encode encode)
{
    run_on(state, corpus(), encode);
}

// Comes to 3 * 64 * 64 = 12288 blocks for the three pictures.
std::size_t block_count()
{
    return corpus().blocks.size() / 64;
}

void bm_bc1_level(benchmark::State& state)
{
    const auto level = static_cast<std::uint32_t>(state.range(0));
    run(state, [level](std::uint8_t* dst, const std::uint8_t* px) {
        bc1_encode_block(level, dst, px, false, false, nullptr);
    });
}

void bm_squish(benchmark::State& state)
{
    // The benchmark argument is libsquish's fit flag, joined here with the format flag. libsquish
    // takes the source before the destination, so the lambda swaps the two.
    const int flags = squish::kDxt1 | static_cast<int>(state.range(0));
    run(state, [flags](std::uint8_t* dst, const std::uint8_t* px) { squish::Compress(px, dst, flags); });
}

void bm_bc1_gradient_level(benchmark::State& state)
{
    const auto level = static_cast<std::uint32_t>(state.range(0));
    // Passes the same arguments as the comparison encode in bm_peer_gradient, so a level's row
    // here and its psnr_gap there describe the same blocks.
    run_on(state, gradient_corpus(), [level](std::uint8_t* dst, const std::uint8_t* px) {
        bc1_encode_block(level, dst, px, false, false, nullptr);
    });
}

// Level 18 with every ordering tried: what the priority lists could reach.
void bm_bc1_gradient_every_ordering(benchmark::State& state)
{
    run_on(state, gradient_corpus(), [](std::uint8_t* dst, const std::uint8_t* px) {
        // Calls the entry point that takes flags directly, since the level call has no parameter
        // through which kBc1AllOrderings could be added.
        bc1_encode_block_flags(dst, px, 0x40004926u | kBc1AllOrderings, 128, 32, nullptr);
    });
}

void bm_squish_gradient(benchmark::State& state)
{
    const int flags = squish::kDxt1 | static_cast<int>(state.range(0));
    run_on(state, gradient_corpus(),
           [flags](std::uint8_t* dst, const std::uint8_t* px) { squish::Compress(px, dst, flags); });
}

// The program reads a TGA file and writes a DDS file; its time includes starting the
// process and the files, so it is an upper bound.
void bm_nvcompress(benchmark::State& state)
{
    init();
    std::string folder = "bc1_bench_";
    // The process id keeps two benchmark runs at the same time from overwriting each other's
    // files.
    folder += std::to_string(getpid());
    const auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(dir);
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        // Emptied per iteration so that it ends up holding one pass over the three pictures, in
        // corpus order, as psnr() expects.
        out.clear();
        double seconds = 0;
        for (int p = 0; p < kPictures; ++p) {
            const std::string stem = std::to_string(p);
            const auto tga = dir / (stem + ".tga");
            const auto dds = dir / (stem + ".dds");
            {
                // The stream lives in its own scope so that it is flushed and closed before the
                // program opens the file.
                std::ofstream f(tga, std::ios::binary);
                // Uncompressed 32-bit, rows bottom first (the origin every reader honours).
                const std::uint8_t header[18] = {0,           0,          2,           0,          0,  0,
                                                 0,           0,          0,           0,          0,  0,
                                                 kSize & 255, kSize >> 8, kSize & 255, kSize >> 8, 32, 0x08};
                // Width and height are split into low and high bytes: 256 is stored as 0, 1.
                f.write(reinterpret_cast<const char*>(header), 18);
                const auto& pic = corpus().pictures[static_cast<std::size_t>(p)];
                for (int n = 0; n < kSize * kSize; ++n) {
                    // Flips the rows to suit the bottom-first header: n = 0 maps to 255 * 256 =
                    // 65280, the first pixel of the last row.
                    const int i = (kSize - 1 - n / kSize) * kSize + n % kSize;
                    const char bgra[4] = {static_cast<char>(pic[i * 4 + 2]),
                                          static_cast<char>(pic[i * 4 + 1]), static_cast<char>(pic[i * 4]),
                                          static_cast<char>(pic[i * 4 + 3])};
                    f.write(bgra, 4);
                }
            }
            std::string command = "nvcompress -bc1 -nomips '";
            command.append(tga.string()).append("' '").append(dds.string()).append("' > /dev/null 2>&1");
            // The clock covers only the command; writing the TGA and reading the DDS back fall
            // outside it.
            const auto start = std::chrono::steady_clock::now();
            const int rc = std::system(command.c_str());
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (rc != 0) {
                state.SkipWithError("nvcompress failed");
                return;
            }
            std::ifstream f(dds, std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                            std::istreambuf_iterator<char>());
            const std::size_t size = static_cast<std::size_t>(kSize / 4) * (kSize / 4) * 8;
            // 128 bytes are the DDS magic and header, and 64 * 64 * 8 = 32768 the blocks. Checking
            // first keeps the iterators below within the file.
            if (bytes.size() < 128 + size) {
                state.SkipWithError("nvcompress wrote a short file");
                return;
            }
            out.insert(out.end(), bytes.begin() + 128,
                       bytes.begin() + 128 + static_cast<std::ptrdiff_t>(size));
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(dir);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * block_count()));
    state.counters["psnr"] = psnr(corpus(), out);
}

// The peer encoder's BC1 (bc7enc's -1 at the same level, three-colour blocks off as the
// cook has them, one thread) on the 1024 x 1024 gradient as a PNG file, timed by the
// encoding time it reports; psnr_gap is the cook's encoder at the same level less the peer.
void bm_peer_gradient(benchmark::State& state)
{
    if (!std::filesystem::exists(QT_BC7_PEER)) {
        state.SkipWithError("no peer encoder at " QT_BC7_PEER " (scripts/deps.sh installs it)");
        return;
    }
    init();
    const int level = static_cast<int>(state.range(0));
    constexpr int size = 1024;
    std::string folder = "bc1_bench_peer_";
    folder += std::to_string(getpid());
    const auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(dir);
    const auto raw = dir / "gradient.raw";
    const auto png = dir / "gradient.png";
    const auto dds = dir / "gradient.dds";
    {
        const auto& pic = gradient_corpus().pictures[0];
        std::ofstream f(raw, std::ios::binary);
        f.write(reinterpret_cast<const char*>(pic.data()), static_cast<std::streamsize>(pic.size()));
    }
    std::string write = "'" QT_SYSTEM_PYTHON3 "' '" QT_TEXTURE_CHECK "' write '";
    write.append(raw.string()).append("' 1024 1024 '").append(png.string()).append("'");
    if (std::system(write.c_str()) != 0) {
        std::filesystem::remove_all(dir);
        state.SkipWithError("picture write failed");
        return;
    }
    // Both output streams go into the pipe, so the timing line is found whichever one it is
    // printed on.
    std::string command = "OMP_NUM_THREADS=1 '" QT_BC7_PEER "' -1 -c -b -g -L";
    command.append(std::to_string(level)).append(" '").append(png.string()).append("' '");
    command.append(dds.string()).append("' 2>&1");
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        // Stays negative if no timing line turns up, which the check after the run treats as a
        // failure.
        double seconds = -1;
        char line[512];
        while (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr) {
            double s = 0;
            if (std::sscanf(line, "Total encoding time: %lf", &s) == 1) {
                seconds = s;
            }
        }
        // pclose waits for the program to end, so the DDS file must not be read before this.
        const bool ran = pipe != nullptr && pclose(pipe) == 0;
        std::ifstream f(dds, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                              std::istreambuf_iterator<char>());
        // A DDS file without the DX10 header: magic and header, then the blocks.
        const std::size_t blocks = static_cast<std::size_t>(size / 4) * (size / 4) * 8;
        // The exact size, 128 + 524288 bytes, also refuses a file with the 20-byte DX10 header,
        // whose blocks would start later.
        if (!ran || seconds < 0 || bytes.size() != 128 + blocks) {
            std::filesystem::remove_all(dir);
            state.SkipWithError("the peer encoder failed");
            return;
        }
        out.assign(bytes.begin() + 128, bytes.end());
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(dir);
    const Corpus& c = gradient_corpus();
    const std::size_t count = c.blocks.size() / 64;
    // The cook's own encode at this level runs after the timed loop and serves only the PSNR gap.
    std::vector<std::uint8_t> ours(count * 8);
    for (std::size_t n = 0; n < count; ++n) {
        bc1_encode_block(static_cast<std::uint32_t>(level), &ours[n * 8], &c.blocks[n * 64], false, false,
                         nullptr);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
    const double peer = psnr(c, out);
    state.counters["psnr"] = peer;
    // Positive when the cook's encoder is the better one; 40.00 dB against a peer's 40.05 gives
    // -0.05, within the goal.
    state.counters["psnr_gap"] = psnr(c, ours) - peer;
}

} // namespace

BENCHMARK(bm_bc1_level)
    ->Arg(0)
    ->Arg(5)
    ->Arg(10)
    ->Arg(12)
    ->Arg(18)
    ->Unit(benchmark::kMillisecond)
    ->Apply(qt_bench::repeated);
BENCHMARK(bm_squish)
    ->Arg(squish::kColourRangeFit)
    ->Arg(squish::kColourClusterFit)
    ->Unit(benchmark::kMillisecond)
    ->Apply(qt_bench::repeated);
BENCHMARK(bm_bc1_gradient_level)->DenseRange(0, 18)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
BENCHMARK(bm_bc1_gradient_every_ordering)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Apply(qt_bench::repeated);
BENCHMARK(bm_squish_gradient)
    ->Arg(squish::kColourRangeFit)
    ->Arg(squish::kColourClusterFit)
    ->Arg(squish::kColourIterativeClusterFit)
    ->Unit(benchmark::kMillisecond)
    ->Apply(qt_bench::repeated);
// With manual time the rates come from the seconds the peer reports, not from the loop, which also
// covers process start and file reading.
BENCHMARK(bm_peer_gradient)
    ->DenseRange(0, 18)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(qt_bench::repeated);
// Manual time again, here the summed wall time of the three commands.
BENCHMARK(bm_nvcompress)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(qt_bench::repeated);
BENCHMARK_MAIN();
