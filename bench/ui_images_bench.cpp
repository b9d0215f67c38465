// The menu sprites' cutting: write_ui_images over 48 made-up 256 x 256 DXT1 sets of noise
// and all 3763 registry rows (48 x 40 texels each), beside Pillow's crop().save() loop over
// the same rectangles of the same decoded sheets, which is the floor; the goal is 1.5 times
// it. Two more rows time the PNG writes and the art's colour count alone, for their share.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "bench_repeat.h"
#include "extract/textures/read_texture_set.h"
#include "extract/ui/ui_images.h"
#include "setup/game_source.h"
#include "setup/rgba_png.h"

namespace {

// 3763 rows over 48 sheets don't divide evenly: 78 full rounds leave 19 rows, so sheets 0 to 18
// are cut 79 times and the others 78 times.
constexpr int kBenchUiSets = 48;
constexpr int kBenchUiSide = 256;
constexpr int kBenchUiRows = 3763;
constexpr int kBenchUiWidth = 48;
constexpr int kBenchUiHeight = 40;
// The address of the made-up section's first byte as well, so an address minus this value is an
// offset into disc.xbe.bytes.
constexpr std::uint32_t kBenchUiRegistry = 0x276598;

// Copies the value in the machine's own byte order and checks no bounds: the buffer must already
// hold at least at + 4 bytes.
void bench_ui_put(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

std::vector<std::uint8_t> bench_ui_set(std::mt19937& rng)
{
    // DXT1 packs 4 x 4 texels in 8 bytes: 64 * 64 = 4096 blocks, 32768 bytes, which with the 32
    // bytes ahead of them make a set of 32800.
    constexpr std::size_t blocks = (kBenchUiSide / 4) * (kBenchUiSide / 4);
    std::vector<std::uint8_t> bytes(8 + 4 + 20 + blocks * 8, 0);
    bench_ui_put(bytes, 0, 0x80000101);
    bench_ui_put(bytes, 4, 1);
    bench_ui_put(bytes, 8, 12);
    bench_ui_put(bytes, 16, 32);
    bench_ui_put(bytes, 24, 0x0C << 8 | 1 << 16);
    // Both sides are stored less one, 12 bits apart: 255 | 255 << 12 is 0x000FF0FF.
    bench_ui_put(bytes, 28, std::uint32_t(kBenchUiSide - 1) | std::uint32_t(kBenchUiSide - 1) << 12);
    for (std::size_t b = 0; b < blocks; ++b) {
        // On a little-endian machine the first 16-bit colour is the low half of this word and the
        // second the high half. The forced top bit keeps the second at 0x8000 or above, so the
        // first is the larger in only about a quarter of the blocks. The others decode in DXT1's
        // three-colour mode, where index 3 is transparent, and the noise has clear texels as well
        // as solid ones.
        bench_ui_put(bytes, 32 + 8 * b, std::uint32_t(rng()) | 0x80000000u);
        bench_ui_put(bytes, 36 + 8 * b, std::uint32_t(rng()));
    }
    return bytes;
}

struct BenchUiRect {
    int sheet, left, top;
};

// The copy on disk, the disc read from it, and the rectangles each row cuts.
struct BenchUi {
    std::filesystem::path root;
    GameDisc disc;
    ExtractContext context;
    std::vector<BenchUiRect> rects;
    std::vector<extract::TexturePicture> sheets;

    BenchUi()
    {
        root = std::filesystem::temp_directory_path() / ("qt-bench-ui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "game/Media/binlink");
        // The fixed seed gives the same noise and rectangles on each run, so timings compare. The
        // sets draw from it before the rectangles do, so a change to the sets' size or number
        // moves the rectangles too.
        std::mt19937 rng(126);
        std::vector<std::uint8_t> container;
        for (int s = 0; s < kBenchUiSets; ++s) {
            const std::vector<std::uint8_t> set = bench_ui_set(rng);
            AssetRecord record;
            record.kind = 3;
            record.values = {s, 1};
            record.binlink = 0;
            // Taken before the set is appended, so it is where this set starts: 0 for the first,
            // 32800 for the second.
            record.offset = std::uint32_t(container.size());
            record.size = std::uint32_t(set.size());
            container.insert(container.end(), set.begin(), set.end());
            disc.assets.push_back(record);
            std::string error;
            // Decoded from the very bytes that go into the container, and kept at index s, the
            // number the record and the rectangles use, so crop() and the Pillow loop cut the same
            // texels as write_ui_images.
            sheets.push_back(extract::read_texture_set(set, error).at(0));
        }
        // The unnamed stream closes at the end of this statement, so the file is complete on disk
        // before open_game_source looks at the folder.
        std::ofstream(root / "game/Media/binlink/bench.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(container.data()), std::streamsize(container.size()));
        disc.binlinks[0] = "bench";
        SourceFailure failure = SourceFailure::none;
        std::string error;
        open_game_source(disc.source, (root / "game").string(), failure, error);

        // One section: the registry, then the sheet records.
        const std::uint32_t records = kBenchUiRegistry + 8 * kBenchUiRows;
        XbeSection section;
        section.name = ".data";
        section.virtual_address = kBenchUiRegistry;
        section.raw_size = section.virtual_size = 8 * kBenchUiRows + 24 * kBenchUiRows;
        disc.xbe.sections.push_back(section);
        disc.xbe.bytes.assign(section.raw_size, 0);
        for (int n = 0; n < kBenchUiRows; ++n) {
            // The remainders keep each rectangle inside its sheet: left is at most 207 and top at
            // most 215, so right and bottom end at 255 or less. Braces evaluate from left to
            // right, so left always takes the earlier random number.
            const BenchUiRect rect{n % kBenchUiSets, int(rng() % (kBenchUiSide - kBenchUiWidth)),
                                   int(rng() % (kBenchUiSide - kBenchUiHeight))};
            rects.push_back(rect);
            const std::uint32_t record = records + 24 * std::uint32_t(n);
            // A registry row is two words: the address of its record, then its sheet number.
            bench_ui_put(disc.xbe.bytes, 8 * std::size_t(n), record);
            bench_ui_put(disc.xbe.bytes, 8 * std::size_t(n) + 4, std::uint32_t(rect.sheet));
            // Left, top, right, bottom and the sheet's two sides: six floats fill the 24 bytes of
            // a record exactly.
            const float values[] = {float(rect.left),
                                    float(rect.top),
                                    float(rect.left + kBenchUiWidth),
                                    float(rect.top + kBenchUiHeight),
                                    float(kBenchUiSide),
                                    float(kBenchUiSide)};
            // Back from address to offset: row 1's record at 0x27DB48 lands at byte 30128, which
            // is 30104 + 24.
            std::memcpy(disc.xbe.bytes.data() + (record - kBenchUiRegistry), values, sizeof values);
        }
        context.out_dir = (root / "data").string();
    }
    ~BenchUi() { std::filesystem::remove_all(root); }

    // Appends 40 runs of 192 bytes, 7680 in all, with no gap between rows. For left 10 and top 5
    // the first run starts at byte (5 * 256 + 10) * 4 = 5160. The rectangle must lie inside the
    // sheet, as nothing is clipped here.
    std::vector<std::uint8_t> crop(const BenchUiRect& rect) const
    {
        const extract::TexturePicture& sheet = sheets[std::size_t(rect.sheet)];
        std::vector<std::uint8_t> out;
        for (int j = 0; j < kBenchUiHeight; ++j) {
            const std::uint8_t* from =
                sheet.rgba.data() + (std::size_t(rect.top + j) * kBenchUiSide + std::size_t(rect.left)) * 4;
            out.insert(out.end(), from, from + kBenchUiWidth * 4);
        }
        return out;
    }
};

// Built by the first benchmark that asks and shared by the later ones. Each calls it ahead of its
// timed loop, so the set-up isn't measured, and the folder goes when the program exits normally.
const BenchUi& bench_ui()
{
    static const BenchUi ui;
    return ui;
}

void BM_WriteUiImages(benchmark::State& state)
{
    const BenchUi& ui = bench_ui();
    const extract::UiAssetUses uses;
    for (auto _ : state) {
        FamilyManifest manifest;
        // The run's lines (its summary, the standard pictures it lacks) would land amid the report.
        std::fflush(stdout);
        // Copies of the two descriptors, the only way back to the real outputs once dup2 has
        // replaced 1 and 2.
        const int saved_out = dup(1);
        const int saved_err = dup(2);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        // Descriptors 1 and 2 hold /dev/null open by themselves; without this close each iteration
        // would leak one.
        close(quiet);
        const bool ok = extract::write_ui_images(ui.disc, ui.context, uses, manifest);
        // stdout's buffer goes wherever descriptor 1 points when it is flushed, so it must be
        // emptied before the real output is put back, or the run's lines would still reach the
        // report.
        std::fflush(stdout);
        dup2(saved_out, 1);
        dup2(saved_err, 2);
        close(saved_out);
        close(saved_err);
        if (!ok)
            state.SkipWithError("write_ui_images failed");
    }
}

// The PNG writes alone, of the same crops.
void BM_WriteUiImagesPngShare(benchmark::State& state)
{
    const BenchUi& ui = bench_ui();
    // Cut ahead of the loop, so that copying texels doesn't count towards the writes' share.
    std::vector<std::vector<std::uint8_t>> crops;
    for (const BenchUiRect& rect : ui.rects)
        crops.push_back(ui.crop(rect));
    std::filesystem::create_directories(ui.root / "png");
    for (auto _ : state) {
        for (std::size_t i = 0; i < crops.size(); ++i)
            write_rgba_png((ui.root / "png" / (std::to_string(i) + ".png")).string(), kBenchUiWidth,
                           kBenchUiHeight, crops[i].data());
    }
}

// The art's colour count alone.
void BM_WriteUiImagesArtShare(benchmark::State& state)
{
    const BenchUi& ui = bench_ui();
    std::vector<std::vector<std::uint8_t>> crops;
    for (const BenchUiRect& rect : ui.rects)
        crops.push_back(ui.crop(rect));
    for (auto _ : state) {
        for (const auto& crop : crops)
            benchmark::DoNotOptimize(extract::ui_image_art(0, crop));
    }
}

// Pillow's crop().save() loop, timed by the script itself.
void BM_PillowCropSave(benchmark::State& state)
{
    const BenchUi& ui = bench_ui();
    const std::filesystem::path sheets = ui.root / "sheets";
    std::filesystem::create_directories(sheets);
    for (std::size_t s = 0; s < ui.sheets.size(); ++s)
        write_rgba_png((sheets / (std::to_string(s) + ".png")).string(), kBenchUiSide, kBenchUiSide,
                       ui.sheets[s].rgba.data());
    {
        // The inner block closes the list, and so flushes it, before the script is started to read
        // it.
        std::ofstream rects(ui.root / "rects.txt");
        for (const BenchUiRect& r : ui.rects)
            rects << r.sheet << " " << r.left << " " << r.top << " " << r.left + kBenchUiWidth << " "
                  << r.top + kBenchUiHeight << "\n";
    }
    // The single quotes keep a path with spaces in one argument when popen hands the line to the
    // shell.
    const std::string command = std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_UI_IMAGES_PILLOW + "' '" +
                                sheets.string() + "' '" + (ui.root / "rects.txt").string() + "' '" +
                                (ui.root / "pillow").string() + "'";
    for (auto _ : state) {
        std::FILE* pipe = popen(command.c_str(), "r");
        double seconds = 0;
        if (pipe == nullptr || std::fscanf(pipe, "%lf", &seconds) != 1) {
            state.SkipWithError("the Pillow loop didn't run");
        }
        // pclose also waits for the script to end, so one run is over before the next starts.
        if (pipe != nullptr)
            pclose(pipe);
        state.SetIterationTime(seconds);
    }
}

} // namespace

// One iteration already covers all 3763 rows, so the count is fixed at 1 and not left for the
// library to raise.
BENCHMARK(BM_WriteUiImages)->Apply(qt_bench::repeated)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteUiImagesPngShare)->Apply(qt_bench::repeated)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteUiImagesArtShare)->Apply(qt_bench::repeated)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PillowCropSave)->Apply(qt_bench::repeated_runs);
BENCHMARK_MAIN();
