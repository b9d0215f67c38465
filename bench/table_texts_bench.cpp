// The tables family's value texts: the shortest float text on a million random floats
// beside std::to_chars' own shortest form (the floor: one Ryu pass), and Shift-JIS to
// UTF-8 on 10 MB of mapped text beside glibc's iconv (CP932 to UTF-8) of the same bytes.

#include <iconv.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_repeat.h"
#include "extract/tables/float_format.h"
#include "extract/tables/table_strings.h"
#include "setup/game_disc.h"

namespace {

// One million floats from a fixed seed, made once, so both float benchmarks format the same
// values.
const std::vector<float>& bench_floats()
{
    static const std::vector<float> values = [] {
        std::mt19937 rng(116);
        std::vector<float> out;
        while (out.size() < 1000000) {
            const std::uint32_t bits = rng();
            // Drops the patterns whose exponent bits are all set, the infinities and NaNs:
            // 0x7F800000 goes, 0x7F7FFFFF stays. Random bits rather than random values spread the
            // floats over the whole exponent range, negatives and subnormals included.
            if ((bits & 0x7F800000u) != 0x7F800000u)
                out.push_back(std::bit_cast<float>(bits));
        }
        return out;
    }();
    return values;
}

void BM_FormatFloatShortest(benchmark::State& state)
{
    for (auto _ : state) {
        std::size_t total = 0;
        // The summed lengths give each text a use, so the compiler cannot drop the formatting.
        for (const float v : bench_floats())
            total += extract::format_float_shortest(v).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bench_floats().size()));
}
BENCHMARK(BM_FormatFloatShortest)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

// The same strings made by to_chars' shortest round trip, kept in a string as ours are.
void BM_ToCharsShortest(benchmark::State& state)
{
    for (auto _ : state) {
        std::size_t total = 0;
        char text[32];
        for (const float v : bench_floats()) {
            // 32 characters are ample for a float's shortest form, such as -1.1754944e-38 with 14.
            // to_chars writes no closing zero, so the string is cut at made.ptr.
            const std::to_chars_result made = std::to_chars(text, text + sizeof text, v);
            total += std::string(text, made.ptr).size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bench_floats().size()));
}
BENCHMARK(BM_ToCharsShortest)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

// Every two-byte code iconv turns into one character, as the map.
struct BenchSjis {
    // From the code, lead byte high and trail byte low, to its Unicode code point.
    std::unordered_map<std::uint16_t, std::uint32_t> map;
    // The map's keys again as a list, so that a random one can be picked by index.
    std::vector<std::uint16_t> codes;
    std::string text;
};

// Asks iconv for the code table first, then draws the text from it, so each two-byte code in the
// text is sure to be in the map.
const BenchSjis& bench_sjis()
{
    static const BenchSjis sjis = [] {
        BenchSjis out;
        iconv_t to_utf32 = iconv_open("UTF-32LE", "CP932");
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            // In Shift-JIS the bytes 0xA0 to 0xDF do not lead a pair; 0xA1 to 0xDF are half-width
            // katakana of one byte each.
            if (lead >= 0xA0 && lead < 0xE0)
                continue;
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                // Room for two code points, so that a pair read as two characters shows itself:
                // one character leaves 4 of the 8 bytes free, two leave none and the pair is
                // passed over.
                std::uint32_t point[2] = {0, 0};
                char* from = in;
                char* to = reinterpret_cast<char*>(point);
                std::size_t left = 2;
                std::size_t room = sizeof point;
                if (iconv(to_utf32, &from, &left, &to, &room) != static_cast<std::size_t>(-1) && left == 0 &&
                    room == 4) {
                    out.map.emplace(static_cast<std::uint16_t>(lead << 8 | trail), point[0]);
                    out.codes.push_back(static_cast<std::uint16_t>(lead << 8 | trail));
                }
                // Puts the converter back in its starting state, so that a refused pair cannot
                // affect the next one.
                iconv(to_utf32, nullptr, nullptr, nullptr, nullptr);
            }
        }
        iconv_close(to_utf32);
        std::mt19937 rng(1163);
        while (out.text.size() < (10u << 20)) {
            // A quarter of the characters are ASCII 0x20 to 0x7E, a quarter half-width katakana
            // 0xA1 to 0xDF and half two-byte codes. At 1.5 bytes a character on average, about two
            // thirds of the bytes belong to pairs.
            const std::uint32_t pick = rng() % 4;
            if (pick == 0) {
                out.text += static_cast<char>(0x20 + rng() % 0x5F);
            } else if (pick == 1) {
                out.text += static_cast<char>(0xA1 + rng() % 0x3F);
            } else {
                const std::uint16_t code = out.codes[rng() % out.codes.size()];
                out.text += static_cast<char>(code >> 8);
                out.text += static_cast<char>(code & 0xFF);
            }
        }
        return out;
    }();
    return sjis;
}

void BM_SjisToUtf8(benchmark::State& state)
{
    const BenchSjis& sjis = bench_sjis();
    GameDisc disc;
    FamilyManifest manifest;
    // The map is the one input with content here; the disc and the manifest are default-made to
    // fill the context.
    extract::TablesContext context{disc, disc.xbe, "", manifest, sjis.map, 0, 0};
    for (auto _ : state) {
        const std::string utf8 = extract::sjis_to_utf8(context, sjis.text);
        benchmark::DoNotOptimize(utf8.data());
    }
    // One unmapped code in any pass fails the benchmark, since the work would then no longer match
    // iconv's.
    if (context.no_unicode_count != 0)
        state.SkipWithError("the text had unmapped codes");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sjis.text.size()));
}
BENCHMARK(BM_SjisToUtf8)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

void BM_IconvCp932ToUtf8(benchmark::State& state)
{
    const BenchSjis& sjis = bench_sjis();
    // Opened once outside the loop, so the timing covers the conversion and its output string but
    // not the converter's setup.
    iconv_t to_utf8 = iconv_open("UTF-8", "CP932");
    for (auto _ : state) {
        // Three bytes for each input byte is the worst case: a half-width katakana grows from one
        // byte to three, while a pair gives at most three for its two.
        std::string utf8(sjis.text.size() * 3, '\0');
        char* from = const_cast<char*>(sjis.text.data());
        char* to = utf8.data();
        std::size_t left = sjis.text.size();
        std::size_t room = utf8.size();
        iconv(to_utf8, &from, &left, &to, &room);
        // iconv lowers room by what it writes, so the size less room is the length of the result.
        utf8.resize(utf8.size() - room);
        benchmark::DoNotOptimize(utf8.data());
    }
    iconv_close(to_utf8);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sjis.text.size()));
}
BENCHMARK(BM_IconvCp932ToUtf8)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
