// The executable string harvest on 2 MB of random .text and 1 MB of .data and .rdata that
// hold about 5,000 Shift-JIS runs, beside GNU strings -n 4 over the same 3 MB.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_repeat.h"
#include "extract/text/glyph_map.h"
#include "extract/text/harvest_xbe_strings.h"
#include "setup/xbe_image.h"

namespace {

// .text covers 0x500000 to 0x6FFFFF, well above the data sections, which end at 0x3FFFFF, so no
// address belongs to two sections.
constexpr std::uint32_t kHarvestText = 0x500000; // clear of the string tables
constexpr std::uint32_t kHarvestTextSize = 2u << 20;
constexpr std::uint32_t kHarvestRdata = 0x300000;
constexpr std::uint32_t kHarvestDataSize = 512u << 10; // each of .rdata and .data

// The image and the font map are made as a pair: the byte pairs written into the runs have to come
// from the code range the map is filled with.
struct HarvestCorpus {
    XbeImage xbe;
    extract::GlyphMap map;
};

// Appends a section at the image's present end, so the order of the calls sets the file layout.
// harvest_corpus counts on that: with .text added first, its file offsets are 0 to
// kHarvestTextSize - 1 and the data begins right after it.
void harvest_add(XbeImage& xbe, const char* name, std::uint32_t va, std::uint32_t size)
{
    XbeSection section;
    section.name = name;
    section.virtual_address = va;
    section.virtual_size = size;
    section.raw_offset = static_cast<std::uint32_t>(xbe.bytes.size());
    section.raw_size = size;
    xbe.bytes.resize(xbe.bytes.size() + size);
    xbe.sections.push_back(section);
}

// Built on the first call and shared by both benchmarks, so the harvest and GNU strings read the
// same bytes.
const HarvestCorpus& harvest_corpus()
{
    static const HarvestCorpus corpus = [] {
        HarvestCorpus c;
        // The fixed seed gives the same corpus in every run. Adding, dropping or reordering a draw
        // changes all the bytes after it, and with them the kept count.
        std::mt19937 random(7);
        harvest_add(c.xbe, ".text", kHarvestText, kHarvestTextSize);
        harvest_add(c.xbe, ".rdata", kHarvestRdata, kHarvestDataSize);
        harvest_add(c.xbe, ".data", kHarvestRdata + kHarvestDataSize, kHarvestDataSize);
        for (std::uint32_t i = 0; i < kHarvestTextSize; ++i)
            c.xbe.bytes[i] = static_cast<std::uint8_t>(random());
        // Runs of 2 to 16 pairs (all in the font) every ~200 bytes of the data sections, the rest
        // random ASCII-range bytes.
        std::vector<std::uint32_t> starts;
        for (std::uint32_t at = kHarvestTextSize; at + 64 < c.xbe.bytes.size();) {
            for (std::uint32_t k = 0; k < 160; ++k)
                c.xbe.bytes[at++] = static_cast<std::uint8_t>(random() & 0x7F);
            // Rounds up to a multiple of four, so each run starts aligned: offset 0x200155 becomes
            // 0x200158. The bytes stepped over keep the zeros that resize gave them.
            at = (at + 3) & ~3u;
            // Turns a file offset into a virtual address. One sum serves .rdata and .data because
            // they adjoin both in the file and in memory: the first run, at offset 0x2000A0, gets
            // the address 0x3000A0.
            starts.push_back(kHarvestRdata + (at - kHarvestTextSize));
            const std::uint32_t pairs = 2 + random() % 15;
            for (std::uint32_t k = 0; k < pairs; ++k) {
                // Lead bytes are 0x82 to 0x89 and trail bytes 0x40 to 0xFB, the same bounds as the
                // map loops below. Change both together, or some runs will hold codes that the
                // font lacks.
                c.xbe.bytes[at++] = static_cast<std::uint8_t>(0x82 + random() % 8);
                c.xbe.bytes[at++] = static_cast<std::uint8_t>(0x40 + random() % 0xBC);
            }
            c.xbe.bytes[at++] = 0;
        }
        // Plants 3,000 run addresses in .text, low byte first and at any alignment; the - 4 keeps
        // the last byte inside the section. There are more runs than that, so many get no planted
        // address, while others may get several.
        for (std::uint32_t k = 0; k < 3000; ++k) {
            const std::uint32_t at = random() % (kHarvestTextSize - 4);
            const std::uint32_t target = starts[random() % starts.size()];
            for (int b = 0; b < 4; ++b)
                c.xbe.bytes[at + static_cast<std::uint32_t>(b)] =
                    static_cast<std::uint8_t>(target >> (8 * b));
        }
        // All 8 x 188 = 1,504 codes lead to glyph 0, so the map needs just one text.
        c.map.glyphs.resize(1);
        c.map.glyphs[0].text = "\xE3\x81\x82";
        for (std::uint16_t lead = 0x82; lead < 0x8A; ++lead)
            for (std::uint16_t trail = 0x40; trail < 0xFC; ++trail)
                c.map.by_sjis[static_cast<std::uint16_t>(lead << 8 | trail)] = 0;
        return c;
    }();
    return corpus;
}

void bm_harvest_xbe_strings(benchmark::State& state)
{
    const HarvestCorpus& corpus = harvest_corpus();
    std::size_t kept = 0;
    for (auto _ : state) {
        std::vector<extract::HarvestedString> out;
        std::string error;
        extract::harvest_xbe_strings(corpus.xbe, corpus.map, out, error);
        kept = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["kept"] = static_cast<double>(kept);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.xbe.bytes.size()));
}

void bm_gnu_strings(benchmark::State& state)
{
    const HarvestCorpus& corpus = harvest_corpus();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "qt_bench_string_harvest.bin";
    {
        // The inner block closes the stream, so the whole image is on file before strings opens
        // it.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(corpus.xbe.bytes.data()),
                  static_cast<std::streamsize>(corpus.xbe.bytes.size()));
    }
    const std::string command = "strings -n 4 '" + file.string() + "' > /dev/null";
    for (auto _ : state) {
        // The time spans the whole child process, the shell's start included, as the work is not
        // done in this one.
        const auto start = std::chrono::steady_clock::now();
        const int rc = std::system(command.c_str());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (rc != 0) {
            state.SkipWithError("strings failed");
            // Leaves the loop rather than the function, so the temporary file is still removed.
            break;
        }
    }
    std::filesystem::remove(file);
}

} // namespace

BENCHMARK(bm_harvest_xbe_strings)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
BENCHMARK(bm_gnu_strings)->Apply(qt_bench::repeated_runs);
BENCHMARK_MAIN();
