// Frame pacing: how close 600 empty frames come to their budget, and the CPU time the
// wait costs, beside a plain SDL_Delay loop of the same budget.

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include "pc/settings/pc_settings.h"
#include "pc/window/frame_clock.h"
#include "pc/window/frame_pacing.h"

namespace {

constexpr int kFrames = 600;

// Counts the CPU time of every thread in the process. Time asleep adds nothing while a spinning
// wait adds all of its length, which is how the two kinds of wait are told apart.
double process_cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Frame lengths in ms, each frame ending in wait(start).
template <typename Wait>
void run_frames(benchmark::State& state, double budget_s, Wait wait)
{
    // Holds one pass of frames. A further iteration would overwrite it, and cpu as well, so the
    // results rely on the single iteration set in caps.
    std::vector<double> error_ms(kFrames);
    double cpu = 0.0;
    for (auto _ : state) {
        const double cpu_start = process_cpu_seconds();
        for (int i = 0; i < kFrames; ++i) {
            const std::uint64_t start = SDL_GetTicksNS();
            wait(start);
            // Signed: a 16.9 ms frame against a 16.667 ms budget gives about +0.23, and a frame
            // that ends early is negative.
            error_ms[std::size_t(i)] = double(SDL_GetTicksNS() - start) / 1e6 - budget_s * 1e3;
        }
        cpu = process_cpu_seconds() - cpu_start;
    }
    std::sort(error_ms.begin(), error_ms.end());
    // After the sort these are entries 300 and 594 of 600.
    state.counters["p50_error_ms"] = error_ms[kFrames / 2];
    state.counters["p99_error_ms"] = error_ms[kFrames * 99 / 100];
    state.counters["cpu_ms_per_frame"] = cpu * 1e3 / kFrames;
}

void BM_FrameLimitWait(benchmark::State& state)
{
    PcSettings settings; // no window, vsync off: the budget alone
    settings.values.video.vsync = 0;
    settings.values.frame_cap = std::int32_t(state.range(0));
    const double budget = frame_budget(settings, false);
    // A new FrameClock goes into each call, so no clock state carries over from one frame to the
    // next.
    run_frames(state, budget,
               [&](std::uint64_t start) { frame_limit_wait(settings, FrameClock{}, start, false, false); });
}

void BM_PlainSdlDelay(benchmark::State& state)
{
    // A cap of 0 would divide by zero, so it gets a fixed 2 ms budget.
    const double budget = state.range(0) > 0 ? 1.0 / double(state.range(0)) : 0.002;
    run_frames(state, budget, [&](std::uint64_t start) {
        const std::uint64_t spent = SDL_GetTicksNS() - start;
        const std::uint64_t want = std::uint64_t(budget * 1e9);
        // Guards the unsigned subtraction, which would wrap to a huge delay. The division drops
        // part milliseconds: at 240 frames a second, 4.17 ms asks for 4 ms.
        if (spent < want)
            SDL_Delay(std::uint32_t((want - spent) / 1000000));
    });
}

void caps(benchmark::internal::Benchmark* b)
{
    for (const int cap : {60, 144, 240, 0})
        b->Arg(cap);
    // One iteration is already 600 frames, about 10 seconds at a cap of 60.
    b->Iterations(1)->Unit(benchmark::kMillisecond);
    // The statistic covers the counters too, so the minimum of a signed error is the earliest
    // value, not the one closest to zero.
    b->Repetitions(3)->ReportAggregatesOnly(true)->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK(BM_FrameLimitWait)->Apply(caps);
BENCHMARK(BM_PlainSdlDelay)->Apply(caps);

} // namespace

BENCHMARK_MAIN();
