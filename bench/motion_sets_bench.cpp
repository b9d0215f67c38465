// The motion family's text over 124 made-up sets (about 20 MB of asset bytes, the size of
// the game's), beside a bare snprintf("%.9g") loop over the same values: the loop is the
// floor, since every value of a set is printed that way. The goal is 1.5 times the loop.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_repeat.h"
#include "extract/motion/motion.h"

namespace {

constexpr int kBenchSets = 124;
constexpr std::uint32_t kBenchClips = 4;
constexpr std::uint32_t kBenchTracks = 32;
constexpr std::uint32_t kBenchKeys = 36;
constexpr std::uint32_t kBenchCurves = 6; // rotate and translate
constexpr std::uint32_t kBenchValues = kBenchKeys + 1;

struct BenchMotion {
    std::vector<std::vector<std::uint8_t>> sets;
    std::vector<float> values; // every value as it is printed, scaled
    std::size_t bytes = 0;
};

void bench_put(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v)
{
    std::memcpy(bytes.data() + at, &v, sizeof v);
}

// Slots 0 to 3 name clips 0 to 3; each track has rotate and translate curves of kBenchKeys
// linear keys, in key and value runs of its own.
const BenchMotion& bench_motion()
{
    static const BenchMotion motion = [] {
        BenchMotion out;
        std::mt19937 rng(127);
        constexpr std::uint32_t kSlotsEnd = 4 + 4 * kBenchClips;
        constexpr std::uint32_t kRecords = kBenchClips * kBenchTracks * 16;
        constexpr std::uint32_t kKeyRun = kBenchCurves * (2 + 2 * kBenchKeys);
        constexpr std::uint32_t kValueRun = kBenchCurves * kBenchValues * 4;
        constexpr float kScales[kBenchCurves] = {1, -1, -1, 1, -1, -1};
        for (int s = 0; s < kBenchSets; ++s) {
            std::vector<std::uint8_t> set(
                kSlotsEnd + kRecords + kBenchClips * kBenchTracks * (kKeyRun + kValueRun), 0);
            bench_put(set, 0, kBenchTracks);
            std::uint32_t streams = kSlotsEnd + kRecords;
            for (std::uint32_t c = 0; c < kBenchClips; ++c) {
                const std::uint32_t clip = kSlotsEnd + c * kBenchTracks * 16;
                bench_put(set, 4 + 4 * c, clip);
                for (std::uint32_t t = 0; t < kBenchTracks; ++t, streams += kKeyRun + kValueRun) {
                    const std::uint32_t record = clip + 16 * t;
                    bench_put(set, record + 4, 0x0100 | 0x0020);
                    bench_put(set, record + 8, streams);
                    bench_put(set, record + 12, streams + kKeyRun);
                    for (std::uint32_t k = 0; k < kBenchCurves; ++k) {
                        const std::uint32_t key = streams + k * (2 + 2 * kBenchKeys);
                        const std::uint16_t header = 0x4000 | kBenchKeys;
                        std::memcpy(set.data() + key, &header, 2);
                        for (std::uint32_t j = 0; j < kBenchKeys; ++j) {
                            const auto time = static_cast<std::uint16_t>(3 * j);
                            std::memcpy(set.data() + key + 2 + 2 * j, &time, 2);
                        }
                        for (std::uint32_t j = 0; j < kBenchValues; ++j) {
                            const float v = std::uniform_real_distribution<float>(-4.0f, 4.0f)(rng);
                            bench_put(set, streams + kKeyRun + 4 * (k * kBenchValues + j),
                                      std::bit_cast<std::uint32_t>(v));
                            out.values.push_back(v * kScales[k]);
                        }
                    }
                }
            }
            out.bytes += set.size();
            out.sets.push_back(std::move(set));
        }
        return out;
    }();
    return motion;
}

void BM_MotionSetTexts(benchmark::State& state)
{
    const BenchMotion& motion = bench_motion();
    extract::MotionSetText text;
    for (auto _ : state) {
        std::size_t total = 0;
        for (std::size_t s = 0; s < motion.sets.size(); ++s) {
            extract::write_motion_set(motion.sets[s], static_cast<std::int32_t>(s), "bench", text);
            total += text.text.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(motion.values.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(motion.bytes));
}
BENCHMARK(BM_MotionSetTexts)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

// The floor: each value printed once with "%.9g", as the sets print theirs.
void BM_SnprintfG9(benchmark::State& state)
{
    const BenchMotion& motion = bench_motion();
    for (auto _ : state) {
        std::size_t total = 0;
        char text[32];
        for (const float v : motion.values)
            total +=
                static_cast<std::size_t>(std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v)));
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(motion.values.size()));
}
BENCHMARK(BM_SnprintfG9)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
