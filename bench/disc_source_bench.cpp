// The disc reader's hot paths: the release digest over a whole default.xbe (beside memcpy of
// the same bytes), typed reads at virtual addresses, opening a sparse 7 GB full disc image of
// 2,000 files in 40 folders and reading every file, and reading all 1,927 catalogue rows from
// an image and a folder; the image and row reads beside Python's os.pread of the same ranges.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_repeat.h"
#include "setup/asset_source.h"
#include "setup/game_disc.h"
#include "setup/game_source.h"
#include "setup/xbe_image.h"
#include "setup/xbe_release.h"

namespace {

// Shared by the digest and the memcpy benchmark, so their times can be divided directly.
constexpr std::size_t retail_size = 5836800;

void BM_Fnv1a64Retail(benchmark::State& state)
{
    std::vector<std::uint8_t> bytes(retail_size);
    // As 131 is odd, each run of 256 bytes holds every byte value once: 0, 131, 6 (262 - 256), 137
    // and so on.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 131);
    for (auto _ : state)
        benchmark::DoNotOptimize(fnv1a64(bytes.data(), bytes.size()));
}
BENCHMARK(BM_Fnv1a64Retail)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

void BM_MemcpyRetail(benchmark::State& state)
{
    std::vector<std::uint8_t> from(retail_size, 1);
    // The vector zeroes its bytes here, so the target's memory is already touched before the first
    // timed copy.
    std::vector<std::uint8_t> to(retail_size);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        // Makes the compiler treat the copied bytes as read, so it cannot drop a copy whose result
        // is never used.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyRetail)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

// Builds the smallest header the benchmark needs: the magic, the base address, the section count
// and the address of the section headers. That address is virtual, so 0x10000 + 0x200 with the
// base 0x10000 means file offset 0x200, where the loop writes.
XbeImage three_section_image()
{
    std::vector<std::uint8_t> bytes(0x10000);
    std::memcpy(bytes.data(), "XBEH", 4);
    const auto put = [&](std::size_t at, std::uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); };
    put(0x104, 0x10000);
    put(0x11C, 3);
    put(0x120, 0x10000 + 0x200);
    // Section headers are 56 bytes apart. The sections join without a gap in memory, 0x100000 to
    // 0x10BFFF, but each has only 0x3000 bytes in the file for 0x4000 in memory. Section 2 sits at
    // 0x108000 and takes file bytes 0x9000 to 0xBFFF, still inside the 0x10000 byte buffer.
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
        // The reads walk all three sections in order and wrap after 0xC000 / 4 = 12,288 of them,
        // so a million reads make about 81 passes. The section changes every 4,096 reads, and the
        // last quarter of each section lies past its file bytes.
        for (std::uint32_t i = 0; i < 1000000; ++i)
            sum += xbe_read_u32(image, 0x100000 + (i * 4) % 0xC000);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_XbeReadU32Million)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

// Given both to the disc builder and to the Python peer, which must agree on where the partition
// starts.
constexpr std::uint64_t sparse_partition = 0x18300000;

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
        // File f holds f + 1 equal letters, as f stays below 3000, so the files add up to
        // 2,001,000 bytes. File 41 is dir01/file0041.bin with 42 bytes. Lower-case letters need no
        // escaping in the JSON.
        for (int f = 0; f < 2000; ++f) {
            char path[48];
            std::snprintf(path, sizeof path, "dir%02d/file%04d.bin", f % 40, f);
            entries += std::string(f ? "," : "") + "{\"path\": \"" + path + "\", \"text\": \"" +
                       std::string(static_cast<std::size_t>(1 + f % 3000), static_cast<char>('a' + f % 26)) +
                       "\"}";
        }
        std::fprintf(out, "{\"offset\": %llu, \"size\": 7000000000, \"entries\": [%s]}",
                     static_cast<unsigned long long>(sparse_partition), entries.c_str());
        // Must come before the builder runs, or part of the JSON could still sit in the stream's
        // buffer.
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
        // Opened into a new source on each pass, so the time covers the whole walk of the
        // directory tables and the freeing of the file list.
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
    // Opened once outside the loop, so only the reading is timed.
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

// Runs the os.pread peer and reads the seconds it prints; false when it fails.
bool peer_seconds(const std::string& arguments, double* seconds, int count)
{
    // The arguments go into the shell line as they are; callers have already put their paths in
    // single quotes.
    const std::string command = std::string("'") + QT_DISC_PYTHON + "' '" + QT_PREAD_PEER + "' " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return false;
    bool read = true;
    for (int i = 0; i < count; ++i)
        read = read && std::fscanf(pipe, "%lf", &seconds[i]) == 1;
    // pclose stands first so that it runs even when a number could not be read; it waits for the
    // peer and yields its exit status.
    return pclose(pipe) == 0 && read;
}

// The peer of the two benchmarks above: step 0 walks the tables, step 1 reads every file.
void BM_PythonSparseImage(benchmark::State& state)
{
    const std::string arguments = "tree '" + sparse_image() + "' " + std::to_string(sparse_partition);
    for (auto _ : state) {
        // The peer does both steps on each run and this benchmark keeps one of the two times,
        // chosen by its argument.
        double seconds[2] = {0, 0};
        if (!peer_seconds(arguments, seconds, 2)) {
            state.SkipWithError("the os.pread peer failed");
            break;
        }
        // Only the seconds the peer measured itself count, so starting Python is left out. This
        // takes effect through UseManualTime in the registration.
        state.SetIterationTime(seconds[state.range(0)]);
    }
}
BENCHMARK(BM_PythonSparseImage)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Apply(qt_bench::repeated)
    ->Unit(benchmark::kMillisecond);

constexpr int catalogue_rows = 1927;
// Must hold the furthest container row: offsets stay below 60,000 and sizes reach at most 16 +
// 1926 = 1942, so a range ends before 61,942.
constexpr std::uint32_t container_bytes = 65536;

// 16 containers of 64 KiB and 1,927 rows, every fifth a loose file of its own and the rest a
// range of a container, as an image (0) and a folder (1); with the absolute ranges the rows read.
struct CatalogueCopy {
    GameDisc disc;
    // Path of the text file listing the ranges, one line per row with file, offset and size. It is
    // set last, once the copy has been built and opened.
    std::string ranges;
};

const CatalogueCopy& catalogue_copy(bool folder)
{
    static CatalogueCopy copies[2];
    static bool built[2] = {false, false};
    CatalogueCopy& copy = copies[folder ? 1 : 0];
    if (built[folder ? 1 : 0])
        return copy;
    // Set before the work starts, so a copy that failed is not built again on the next call.
    built[folder ? 1 : 0] = true;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qt_bench_catalogue";
    std::filesystem::create_directories(dir);
    const std::string json = (dir / "tree.json").string();
    const std::string out = (dir / (folder ? "game" : "game.iso")).string();
    std::string entries;
    for (int c = 0; c < 16; ++c) {
        char path[40];
        std::snprintf(path, sizeof path, "Media/binlink/c%02d.bin", c);
        entries += std::string(c ? "," : "") + "{\"path\": \"" + path + "\", \"text\": \"" +
                   std::string(container_bytes, static_cast<char>('a' + c)) + "\"}";
    }
    std::vector<AssetRecord>& rows = copy.disc.assets;
    for (int i = 0; i < catalogue_rows; ++i) {
        AssetRecord row;
        // Row 5 is a loose file of 21 bytes, Media/tex/a0005.tex. Row 7 reads 23 bytes at 679 in
        // container 7. Row 619 shows the wrap: 619 * 97 = 60,043 gives offset 43 in container 11.
        if (i % 5 == 0) {
            char path[40];
            std::snprintf(path, sizeof path, "Media/tex/a%04d.tex", i);
            row.path = std::string("d:\\") + path;
            row.size = 16 + static_cast<std::uint32_t>(i % 500);
            // A negative number marks a loose file; the ranges below branch on the same sign.
            row.binlink = -1;
            entries += std::string(",{\"path\": \"") + path + "\", \"text\": \"" +
                       std::string(row.size, 'x') + "\"}";
        } else {
            row.binlink = i % 16;
            row.offset = static_cast<std::uint32_t>(i * 97 % 60000);
            row.size = 16 + static_cast<std::uint32_t>(i % 4000);
        }
        rows.push_back(row);
    }
    for (std::size_t c = 0; c < 16; ++c) {
        char name[8];
        std::snprintf(name, sizeof name, "c%02zu", c);
        // The bare name only, such as "c07"; the folder and the ".bin" are added again where the
        // ranges are made.
        copy.disc.binlinks[c] = name;
    }
    std::FILE* f = std::fopen(json.c_str(), "w");
    std::fprintf(f, "{\"entries\": [%s]}", entries.c_str());
    std::fclose(f);
    const std::string command = std::string("'") + QT_DISC_PYTHON + "' '" + QT_DISC_BUILD + "' " +
                                (folder ? "folder '" : "image '") + out + "' '" + json + "' > /dev/null";
    SourceFailure failure = SourceFailure::none;
    std::string error;
    // The source is opened only if the builder succeeded. It lives in the static copy, so it stays
    // open for all later benchmark runs.
    if (std::system(command.c_str()) != 0 || !open_game_source(copy.disc.source, out, failure, error)) {
        std::fprintf(stderr, "catalogue copy failed: %s\n", error.c_str());
        return copy;
    }
    // The peer's ranges: the file each row reads and where in it.
    std::ofstream ranges(dir / (folder ? "folder.ranges" : "image.ranges"));
    for (const AssetRecord& row : rows) {
        const std::string disc_path =
            row.binlink < 0
                ? asset_disc_path(row)
                : "Media/binlink/" + copy.disc.binlinks[static_cast<std::size_t>(row.binlink)] + ".bin";
        // A loose file is read from its beginning, so its row offset plays no part.
        const std::uint64_t at = row.binlink < 0 ? 0 : row.offset;
        if (folder) {
            ranges << resolve_folder_path(copy.disc.source, disc_path).string() << ' ' << at << ' '
                   << row.size << '\n';
        } else {
            // An image has a single file on the host, so the row's offset is added to where the
            // disc file starts in it. at() throws if the image does not list the path.
            const SourceFile& file = copy.disc.source.files.at(source_path_key(disc_path));
            ranges << out << ' ' << file.offset + at << ' ' << row.size << '\n';
        }
    }
    copy.ranges = (dir / (folder ? "folder.ranges" : "image.ranges")).string();
    // The ranges stream closes on return, which writes out its last lines before a caller can
    // start the peer on the file.
    return copy;
}

void BM_ReadCatalogueRows(benchmark::State& state)
{
    const GameDisc& disc = catalogue_copy(state.range(0) == 1).disc;
    for (auto _ : state) {
        std::size_t total = 0;
        for (int i = 0; i < catalogue_rows; ++i)
            total += read_asset_source(disc, i).size();
        // The smallest row has 16 bytes, so a total of zero means that no read gave any data, and
        // the time would be worthless.
        if (total == 0) {
            state.SkipWithError("no row read");
            break;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadCatalogueRows)->Arg(0)->Arg(1)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

void BM_PythonCatalogueRows(benchmark::State& state)
{
    const std::string arguments = "ranges '" + catalogue_copy(state.range(0) == 1).ranges + "'";
    for (auto _ : state) {
        double seconds = 0;
        if (!peer_seconds(arguments, &seconds, 1)) {
            state.SkipWithError("the os.pread peer failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
// Argument 0 is the image and 1 the folder, as in BM_ReadCatalogueRows, so rows with the same
// argument can be compared.
BENCHMARK(BM_PythonCatalogueRows)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Apply(qt_bench::repeated)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
