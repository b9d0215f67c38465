// Cost of the UI sound mixer: one second of output mixed in the feed's 1024-frame
// passes, with 1, 16 and 64 looping voices. The goal is under 1% of one core, that is
// under 10 ms per second of audio (realtime_x above 100) with all 64 voices busy.
// The minimum of the repetitions is reported. Run a Release build for real numbers.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "brindle/audio/mix_voices.h"
#include "brindle/audio/mixer_format.h"

namespace {

constexpr std::size_t kPassFrames = 1024;

void BM_MixOneSecond(benchmark::State& state)
{
    const auto voice_count = static_cast<std::size_t>(state.range(0));
    // A 0.3 s stereo tone, so loops wrap within the second.
    std::vector<float> tone(static_cast<std::size_t>(kMixerRate * 3 / 10) * kMixerChannels);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.01f * std::sin(static_cast<float>(i) * 0.03f);
    std::vector<MixerVoice> voices(voice_count);
    for (std::size_t v = 0; v < voice_count; ++v)
        voices[v] = MixerVoice{
            tone.data(), tone.size() / kMixerChannels, (v * 997) % (tone.size() / 2), -1, 0.5f, true};
    std::vector<float> out(kPassFrames * kMixerChannels);
    for (auto _ : state) {
        for (std::size_t done = 0; done < static_cast<std::size_t>(kMixerRate); done += kPassFrames) {
            mix_voices(voices, out);
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
    // Seconds of audio mixed per second of CPU: 1% of one core is a rate of 100.
    state.counters["realtime_x"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

double minimum(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

BENCHMARK(BM_MixOneSecond)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
