// The extraction's text decoding: the talk reader on the 110-array executable with 1.5 MB of
// random words in the bark range and 2 MB of random code, beside a bare pass that reads
// every word of the data sections and every byte of the code with one hash lookup (the
// floor of its scans); and the glyph map's build beside Python's cp932 decoding of the same
// 2297 codes.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_repeat.h"
#include "extract/text/extract_talks.h"
#include "extract/text/glyph_map.h"
#include "setup/xbe_image.h"

namespace {

// The range is half-open and given in virtual addresses, not file offsets: 0x400024 - 0x291260 is
// 0x16EDC4, or 1,502,660 bytes.
constexpr std::uint32_t bench_bark_from = 0x291260;
constexpr std::uint32_t bench_bark_to = 0x400024;
constexpr std::uint32_t bench_text_size = 2 << 20;

std::vector<std::uint8_t> bench_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Stream-buffer iterators take the bytes raw, with no whitespace skipped. A file that can't be
    // opened gives an empty vector rather than an error.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first section of that name wins, and null means there is none. The pointer is into
// xbe.sections, so it holds only while that vector is left unchanged.
const XbeSection* bench_section(const XbeImage& xbe, const char* name)
{
    for (const XbeSection& s : xbe.sections)
        if (s.name == name)
            return &s;
    return nullptr;
}

const XbeImage& bench_talk_xbe()
{
    // Built on the first call and kept, so both benchmarks that use it scan the same bytes and the
    // Python builder runs once per process.
    static const XbeImage image = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qt_bench_talk_reader";
        std::filesystem::create_directories(dir);
        const std::string json = (dir / "talk.json").string();
        const std::string path = (dir / "talk.xbe").string();
        // The temporary stream closes at the end of this statement, so the JSON is on disk before
        // the builder is started to read it.
        std::ofstream(json) << "{\"text_size\": " << bench_text_size << "}";
        const std::string command = std::string("'") + QT_DISC_PYTHON + "' '" + QT_DISC_BUILD +
                                    "' talk-xbe '" + path + "' '" + json + "' > /dev/null";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "disc builder failed\n");
        XbeImage xbe;
        std::string error;
        if (!xbe_parse(xbe, bench_read(path), "default.xbe", error))
            std::fprintf(stderr, "%s\n", error.c_str());
        // The fixed seed gives the same bytes in every run, which keeps timings comparable. Both
        // fills draw from this one generator, so swapping them would change the image.
        std::mt19937 random(1500);
        // An address becomes a file offset by way of its section: with a section at 0x280000
        // stored from offset 0x1000, 0x291260 would land at 0x12260.
        if (const XbeSection* data = bench_section(xbe, ".data"))
            for (std::uint32_t va = bench_bark_from; va + 4 <= bench_bark_to; ++va)
                xbe.bytes[data->raw_offset + (va - data->virtual_address)] =
                    static_cast<std::uint8_t>(random());
        if (const XbeSection* text = bench_section(xbe, ".text"))
            for (std::uint32_t i = 0; i < text->raw_size; ++i)
                xbe.bytes[text->raw_offset + i] = static_cast<std::uint8_t>(random());
        return xbe;
    }();
    return image;
}

void BM_ExtractTalks(benchmark::State& state)
{
    const XbeImage& xbe = bench_talk_xbe();
    std::vector<extract::CommandArray> talks;
    for (auto _ : state) {
        std::string error;
        if (!extract::extract_talks(xbe, talks, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(talks.data());
    }
}
BENCHMARK(BM_ExtractTalks)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

// One read and one hash lookup for each word the scans and the search step over.
void BM_ScanFloor(benchmark::State& state)
{
    const XbeImage& xbe = bench_talk_xbe();
    std::vector<extract::CommandArray> talks;
    std::string error;
    // This untimed pass supplies the addresses, so the table below holds the keys of the real
    // extraction.
    extract::extract_talks(xbe, talks, error);
    std::unordered_map<std::uint32_t, std::size_t> by_address;
    for (std::size_t i = 0; i < talks.size(); ++i)
        by_address.emplace(talks[i].address, i);
    // The copy allows a read at any offset; in .text most offsets aren't multiples of four, where
    // dereferencing a cast pointer would be undefined.
    const auto word = [&](std::size_t at) {
        std::uint32_t v;
        __builtin_memcpy(&v, xbe.bytes.data() + at, 4);
        return v;
    };
    for (auto _ : state) {
        std::size_t hits = 0;
        for (const XbeSection& s : xbe.sections) {
            // An address inside x86 code can start at any byte, while the other sections are read
            // as consecutive 4-byte words.
            const std::size_t step = s.name == ".text" ? 1 : 4;
            // The bound keeps the last word inside its section: 10 bytes give reads at 0 and 4
            // with step 4, and at 0 to 6 with step 1.
            for (std::size_t at = 0; at + 4 <= s.raw_size; at += step)
                hits += by_address.count(word(s.raw_offset + at));
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_ScanFloor)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

// The font's tables as the fuzz seed holds them: every glyph named, all codes decodable.
XbeImage bench_font_xbe()
{
    XbeImage xbe;
    XbeSection rdata;
    rdata.name = ".rdata";
    rdata.virtual_address = 0x27DE00;
    rdata.virtual_size = rdata.raw_size = 0x2600;
    // Sized for both tables, two bytes an entry: 2297 entries take 0x11F2 bytes, so the codes end
    // at 0x122A, before the names at 0x1230, and the names end at 0x2422.
    xbe.bytes.resize(rdata.raw_size);
    std::uint32_t code = 0x889F;
    // The code advances on every pass but k only on an accepted one, so the tables have no gaps:
    // 0x88FC is entry 93 and 0x8940 entry 94. The lead byte gets no further than 0x94, so it needs
    // no check of its own.
    for (std::uint32_t k = 0; k < 2297; ++code) {
        const std::uint32_t trail = code & 0xFF;
        if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
            continue;
        // Codes are stored high byte first and names low byte first: entry 0 is 88 9F here and 00
        // 4E in the other table.
        xbe.bytes[0x38 + 2 * k] = static_cast<std::uint8_t>(code >> 8);
        xbe.bytes[0x38 + 2 * k + 1] = static_cast<std::uint8_t>(code);
        const std::uint32_t named = 0x4E00 + k;
        xbe.bytes[0x1230 + 2 * k] = static_cast<std::uint8_t>(named);
        xbe.bytes[0x1230 + 2 * k + 1] = static_cast<std::uint8_t>(named >> 8);
        ++k;
    }
    xbe.sections.push_back(rdata);
    return xbe;
}

void BM_BuildGlyphMap(benchmark::State& state)
{
    const XbeImage xbe = bench_font_xbe();
    for (auto _ : state) {
        // A new map each time, so no iteration starts with entries or storage left by the last.
        extract::GlyphMap map;
        std::string error;
        if (!extract::build_glyph_map(xbe, map, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(map.glyphs.data());
    }
}
BENCHMARK(BM_BuildGlyphMap)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

// Python decoding the same 2297 codes ({hi, lo, 0} through cp932, else shift_jis), timed
// inside Python so that its start-up is left out.
void BM_PythonCp932Codes(benchmark::State& state)
{
    // The script sits in shell double quotes, so it must keep to single quotes and avoid dollar
    // signs and backticks.
    const std::string command = std::string("'") + QT_DISC_PYTHON +
                                "' -c \"import time\n"
                                "codes = []\nc = 0x889F\n"
                                "while len(codes) < 2297:\n"
                                "    if 0x40 <= (c & 0xFF) <= 0xFC and (c & 0xFF) != 0x7F: codes.append(c)\n"
                                "    c += 1\n"
                                "def one(c):\n"
                                "    raw = bytes([c >> 8, c & 0xFF, 0])\n"
                                "    for codec in ('cp932', 'shift_jis'):\n"
                                "        try: return raw.decode(codec).split(chr(0))[0]\n"
                                "        except UnicodeDecodeError: pass\n"
                                "    return ''\n"
                                "t = time.perf_counter()\n"
                                "out = [one(c) for c in codes]\n"
                                "print(time.perf_counter() - t)\"";
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        double seconds = 0;
        if (!pipe || std::fscanf(pipe, "%lf", &seconds) != 1)
            state.SkipWithError("python failed");
        // Closing also waits for the interpreter to exit, and it is done even when no number could
        // be read.
        if (pipe)
            pclose(pipe);
        state.SetIterationTime(seconds);
    }
}
// Manual time reports the seconds the script printed instead of the time around popen. One
// iteration means one interpreter per repetition; otherwise the library would raise the count to
// fill its minimum time.
BENCHMARK(BM_PythonCp932Codes)
    ->Apply(qt_bench::repeated)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
