// BC7 blocks per second on one thread with RGB and alpha PSNR from Pillow's decode, at the
// cook's settings and with refinement passes 2 and the partition pre-filter off, over a
// made-up corpus: alpha ramps, noise, hard-edged interface art, a mostly opaque picture
// with sparse alpha, an opaque gradient and opaque smooth noise at 256 x 256, and an
// opaque 1024 x 1024 gradient (each one's RGB PSNR too). Beside it the peer encoder
// (bc7enc's modes 1, 5, 6 and 7 with the cook's perceptual weights and 64 partitions, on
// one thread, at its levels 0 to 4, level 0 being the cook's settings; the encoding time
// it reports) on the same pictures, as PNG files, its blocks decoded by Pillow the same
// way; its rows' psnr_gap counters are the cook's settings' PSNR less the peer's, picture
// by picture (goal: not below -0.1 dB at level 0). Then whole texture cooks of
// 256 x 256 to 2048 x 2048 PNG files (textures per second, with the share spent loading
// the picture) beside Pillow decoding the same files. Read the "max" rows'
// items_per_second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench_repeat.h"
#include "cook/codec/bc1_block.h"
#include "cook/codec/bc7_block.h"
#include "cook/driver/cook_pack_textures.h"
#include "cook/readers/cook_image.h"
#include "cook/readers/load_picture.h"

namespace {

struct BenchPicture {
    const char* name;
    int kind;
    int size;
};
constexpr int kPictures = 7;
const BenchPicture kBenchPictures[kPictures] = {{"ramps", 0, 256},
                                                {"noise", 1, 256},
                                                {"art", 2, 256},
                                                {"sparse_alpha", 3, 256},
                                                {"opaque_gradient", 4, 256},
                                                {"opaque_smooth", 5, 256},
                                                {"opaque_gradient_1024", 4, 1024}};

std::vector<std::uint8_t> make_picture(int kind, int size)
{
    std::vector<std::uint8_t> p(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 255);
    std::mt19937 rng(static_cast<std::uint32_t>(60 + kind));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* px = &p[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                   static_cast<std::size_t>(x)) *
                                  4];
            switch (kind) {
            case 0: // colour and alpha ramps
                px[0] = static_cast<std::uint8_t>(x);
                px[1] = static_cast<std::uint8_t>(255 - y);
                px[2] = static_cast<std::uint8_t>((x + y) / 2);
                px[3] = static_cast<std::uint8_t>((x * 3 + y) / 4);
                break;
            case 1: // noise
                px[0] = static_cast<std::uint8_t>(rng());
                px[1] = static_cast<std::uint8_t>(100 + rng() % 60);
                px[2] = static_cast<std::uint8_t>(x);
                px[3] = static_cast<std::uint8_t>(rng());
                break;
            case 2: { // interface art: bands with hard edges and cut-out corners
                const bool band = ((x / 24) + (y / 16)) % 3 == 0;
                px[0] = band ? 230 : 20;
                px[1] = band ? 200 : 30;
                px[2] = band ? 60 : 50;
                px[3] = (x % 64 < 4 || y % 48 < 3) ? 0 : 255;
                break;
            }
            case 3: // mostly opaque, sparse alpha
                px[0] = static_cast<std::uint8_t>(x);
                px[1] = static_cast<std::uint8_t>(y);
                px[2] = static_cast<std::uint8_t>(128 + 64 * std::sin(x * 0.1));
                px[3] = rng() % 97 == 0 ? static_cast<std::uint8_t>(rng() % 255) : 255;
                break;
            case 4: // opaque gradient: the opaque search's p-bits decide its quality
                px[0] = static_cast<std::uint8_t>(x * 255 / (size - 1));
                px[1] = static_cast<std::uint8_t>(y * 255 / (size - 1));
                px[2] = static_cast<std::uint8_t>((x + y) * 255 / (2 * size - 2));
                break;
            default: // opaque smooth noise: a few sines of both axes
                px[0] =
                    static_cast<std::uint8_t>(128 + 60 * std::sin(x * 0.07) + 50 * std::sin(y * 0.05 + 1));
                px[1] = static_cast<std::uint8_t>(128 + 70 * std::sin(x * 0.03 + y * 0.04));
                px[2] = static_cast<std::uint8_t>(128 + 40 * std::sin(y * 0.09) + 40 * std::sin(x * 0.02));
                break;
            }
        }
    }
    return p;
}

std::size_t picture_blocks(int i)
{
    const std::size_t side = static_cast<std::size_t>(kBenchPictures[i].size / 4);
    return side * side;
}

// Every picture's blocks in turn, each picture's row by row as a DDS file holds them.
const std::vector<std::uint8_t>& corpus_blocks()
{
    static const std::vector<std::uint8_t> blocks = [] {
        std::vector<std::uint8_t> out;
        for (const BenchPicture& picture : kBenchPictures) {
            const int size = picture.size;
            const auto p = make_picture(picture.kind, size);
            for (int by = 0; by < size / 4; ++by) {
                for (int bx = 0; bx < size / 4; ++bx) {
                    for (int y = 0; y < 4; ++y) {
                        const std::uint8_t* row =
                            &p[(static_cast<std::size_t>(by * 4 + y) * static_cast<std::size_t>(size) +
                                static_cast<std::size_t>(bx * 4)) *
                               4];
                        out.insert(out.end(), row, row + 16);
                    }
                }
            }
        }
        return out;
    }();
    return blocks;
}

void init()
{
    static std::once_flag once;
    std::call_once(once, [] {
        bc1_encoder_init(0);
        bc7_encoder_init();
    });
}

std::filesystem::path work_dir()
{
    std::string name = "bc7_bench_";
    name += std::to_string(getpid());
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
    return dir;
}

// RGB and alpha PSNR of the encoded corpus, decoded by Pillow, and the RGB PSNR of each
// picture of it.
bool pillow_psnr(const std::vector<std::uint8_t>& encoded, double& rgb, double& alpha, double* picture_rgb)
{
    const auto dir = work_dir();
    const auto in = dir / "blocks.bin";
    const auto out = dir / "pixels.bin";
    {
        std::ofstream f(in, std::ios::binary);
        f.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    }
    std::string command = "'" QT_SYSTEM_PYTHON3 "' '" QT_PILLOW_DECODE "' 7 '";
    command.append(in.string()).append("' '").append(out.string()).append("'");
    const bool ok = std::system(command.c_str()) == 0;
    std::ifstream f(out, std::ios::binary);
    const std::vector<std::uint8_t> px((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(dir);
    const auto& src = corpus_blocks();
    if (!ok || px.size() != src.size()) {
        return false;
    }
    auto db = [](double mse) { return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse); };
    double e[2] = {0, 0};
    std::size_t at = 0;
    for (int k = 0; k < kPictures; ++k) {
        const std::size_t end = at + picture_blocks(k) * 64;
        double picture_e = 0;
        for (; at < end; ++at) {
            const double d = static_cast<double>(px[at]) - src[at];
            e[at % 4 == 3 ? 1 : 0] += d * d;
            if (at % 4 != 3) {
                picture_e += d * d;
            }
        }
        picture_rgb[k] = db(picture_e / (3.0 * static_cast<double>(picture_blocks(k) * 16)));
    }
    const double n = static_cast<double>(px.size() / 4);
    rgb = db(e[0] / (3 * n));
    alpha = db(e[1] / n);
    return true;
}

Bc7Settings bench_settings(std::int64_t kind)
{
    Bc7Settings settings;
    if (kind == 1) {
        settings.refinement_passes = 2;
        settings.partition_prefilter = false;
    }
    return settings;
}

std::vector<std::uint8_t> encode_corpus(const Bc7Settings& settings)
{
    const auto& blocks = corpus_blocks();
    const std::size_t count = blocks.size() / 64;
    std::vector<std::uint8_t> out(count * 16);
    for (std::size_t n = 0; n < count; ++n) {
        bc7_encode_block(&out[n * 16], &blocks[n * 64], settings);
    }
    return out;
}

void bm_bc7(benchmark::State& state)
{
    init();
    const Bc7Settings settings = bench_settings(state.range(0));
    const std::size_t count = corpus_blocks().size() / 64;
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        out = encode_corpus(settings);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
    double rgb = 0;
    double alpha = 0;
    double picture_rgb[kPictures] = {};
    if (!pillow_psnr(out, rgb, alpha, picture_rgb)) {
        state.SkipWithError("pillow decode failed");
        return;
    }
    state.counters["psnr_rgb"] = rgb;
    state.counters["psnr_alpha"] = alpha;
    for (int k = 0; k < kPictures; ++k) {
        state.counters[std::string("psnr_") + kBenchPictures[k].name] = picture_rgb[k];
    }
}

// A picture of the corpus as a PNG file, written once.
std::string picture_png(int i)
{
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    const BenchPicture& picture = kBenchPictures[i];
    const auto dir = std::filesystem::temp_directory_path() / "bc7_bench_pictures";
    std::filesystem::create_directories(dir);
    const auto png = dir / (std::string(picture.name) + ".png");
    if (!std::filesystem::exists(png)) {
        const auto raw = dir / (std::string(picture.name) + ".raw");
        const auto p = make_picture(picture.kind, picture.size);
        {
            std::ofstream f(raw, std::ios::binary);
            f.write(reinterpret_cast<const char*>(p.data()), static_cast<std::streamsize>(p.size()));
        }
        std::string command = "'" QT_SYSTEM_PYTHON3 "' '" QT_TEXTURE_CHECK "' write '";
        command.append(raw.string()).append("' ").append(std::to_string(picture.size)).append(" ");
        command.append(std::to_string(picture.size)).append(" '").append(png.string()).append("'");
        const bool ok = std::system(command.c_str()) == 0;
        std::filesystem::remove(raw);
        if (!ok) {
            return "";
        }
    }
    return png.string();
}

// The peer's blocks of one PNG file at a level, and the encoding time it reports (its PNG
// read and file writes left out).
bool peer_encode(const std::string& png, int level, std::vector<std::uint8_t>& blocks, double& seconds)
{
    const auto dir = work_dir();
    const auto dds = dir / "peer.dds";
    std::string command = "OMP_NUM_THREADS=1 '" QT_BC7_PEER "' -C -s -p64 -g -u";
    command.append(std::to_string(level)).append(" '").append(png).append("' '").append(dds.string());
    command.append("' 2>&1");
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    seconds = -1;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        double s = 0;
        if (std::sscanf(line, "Total encoding time: %lf", &s) == 1) {
            seconds = s;
        }
    }
    const bool ran = pclose(pipe) == 0;
    std::ifstream f(dds, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(f)),
                                         std::istreambuf_iterator<char>());
    std::filesystem::remove_all(dir);
    // A DX10 DDS file: magic, header, DX10 header, then the blocks.
    constexpr std::size_t kDdsHead = 4 + 124 + 20;
    if (!ran || seconds < 0 || file.size() <= kDdsHead) {
        return false;
    }
    blocks.insert(blocks.end(), file.begin() + kDdsHead, file.end());
    return true;
}

// The peer at level range(0) on every picture, and each PSNR gap of the cook's settings
// against it. Level 0 is the cook's settings: the same weights, partitions, least squares,
// pre-filter and no refinement.
void bm_bc7_peer(benchmark::State& state)
{
    if (!std::filesystem::exists(QT_BC7_PEER)) {
        state.SkipWithError("no peer encoder at " QT_BC7_PEER " (scripts/deps.sh installs it)");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    std::vector<std::string> pngs;
    for (int k = 0; k < kPictures; ++k) {
        pngs.push_back(picture_png(k));
        if (pngs.back().empty()) {
            state.SkipWithError("picture write failed");
            return;
        }
    }
    const std::size_t count = corpus_blocks().size() / 64;
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        out.clear();
        double total = 0;
        for (const std::string& png : pngs) {
            double seconds = 0;
            if (!peer_encode(png, level, out, seconds)) {
                state.SkipWithError("the peer encoder failed");
                return;
            }
            total += seconds;
        }
        state.SetIterationTime(total);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
    double rgb = 0;
    double alpha = 0;
    double picture_rgb[kPictures] = {};
    double ours_rgb = 0;
    double ours_alpha = 0;
    double ours_picture[kPictures] = {};
    init();
    if (out.size() != count * 16 || !pillow_psnr(out, rgb, alpha, picture_rgb) ||
        !pillow_psnr(encode_corpus(Bc7Settings{}), ours_rgb, ours_alpha, ours_picture)) {
        state.SkipWithError("pillow decode failed");
        return;
    }
    state.counters["psnr_rgb"] = rgb;
    state.counters["psnr_alpha"] = alpha;
    state.counters["psnr_gap_rgb"] = ours_rgb - rgb;
    state.counters["psnr_gap_alpha"] = ours_alpha - alpha;
    for (int k = 0; k < kPictures; ++k) {
        state.counters[std::string("psnr_") + kBenchPictures[k].name] = picture_rgb[k];
        state.counters[std::string("psnr_gap_") + kBenchPictures[k].name] = ours_picture[k] - picture_rgb[k];
    }
}

// A PNG of the mostly opaque picture with sparse alpha (so BC7) at a size.
std::string texture_file(int size)
{
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    const auto dir = std::filesystem::temp_directory_path() / "bc7_bench_textures";
    std::filesystem::create_directories(dir);
    const auto png = dir / (std::to_string(size) + ".png");
    if (!std::filesystem::exists(png)) {
        const auto raw = dir / (std::to_string(size) + ".raw");
        const auto p = make_picture(3, size);
        {
            std::ofstream f(raw, std::ios::binary);
            f.write(reinterpret_cast<const char*>(p.data()), static_cast<std::streamsize>(p.size()));
        }
        std::string command = "'" QT_SYSTEM_PYTHON3 "' '" QT_TEXTURE_CHECK "' write '";
        command.append(raw.string()).append("' ").append(std::to_string(size)).append(" ");
        command.append(std::to_string(size)).append(" '").append(png.string()).append("'");
        if (std::system(command.c_str()) != 0) {
            return "";
        }
    }
    return png.string();
}

void bm_cook_texture(benchmark::State& state)
{
    init();
    const std::string path = texture_file(static_cast<int>(state.range(0)));
    double load_seconds = 0;
    double total_seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CookImage image;
        std::string error;
        load_picture(path, image, error);
        const auto loaded = std::chrono::steady_clock::now();
        CookedTexture out;
        if (!cook_pack_textures(path, nullptr, true, out, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto end = std::chrono::steady_clock::now();
        // The cook loads the picture itself; the separate load above measures that share.
        load_seconds += std::chrono::duration<double>(loaded - start).count();
        total_seconds += std::chrono::duration<double>(end - loaded).count();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["load_share"] = total_seconds > 0 ? load_seconds / total_seconds : 0;
}

void bm_pillow_decode_png(benchmark::State& state)
{
    const std::string path = texture_file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string command = "'" QT_SYSTEM_PYTHON3 "' -c 'import sys, time; from PIL import Image; ";
        command += "t = time.perf_counter(); Image.open(sys.argv[1]).convert(\"RGBA\").tobytes(); ";
        command += "print(time.perf_counter() - t)' '";
        command.append(path).append("'");
        FILE* pipe = popen(command.c_str(), "r");
        double seconds = 0;
        if (!pipe || std::fscanf(pipe, "%lf", &seconds) != 1) {
            if (pipe) {
                pclose(pipe);
            }
            state.SkipWithError("pillow failed");
            return;
        }
        pclose(pipe);
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

} // namespace

BENCHMARK(bm_bc7)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
BENCHMARK(bm_bc7_peer)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime()
    ->Apply(qt_bench::repeated);
// Whole cooks take seconds at the larger sizes: three repetitions.
void three_times(benchmark::internal::Benchmark* b)
{
    b->Repetitions(3)->ReportAggregatesOnly(true)->ComputeStatistics(
        "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

BENCHMARK(bm_cook_texture)
    ->Arg(256)
    ->Arg(512)
    ->Arg(1024)
    ->Arg(2048)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Apply(three_times);
BENCHMARK(bm_pillow_decode_png)
    ->Arg(256)
    ->Arg(512)
    ->Arg(1024)
    ->Arg(2048)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(three_times);
BENCHMARK_MAIN();
