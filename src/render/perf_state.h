#pragma once

#include <cstdint>
#include <vector>

// Where the frames go: per-frame span slots and the world-step samples. One per process,
// made on first use; every caller runs on the main thread.
struct PerfState {
    static constexpr int kSpanSlots = 12;
    static constexpr std::size_t kSamplesReserved = 4096;
    static constexpr std::size_t kSampleLimit = 16383; // a list takes samples while it holds at most this

    std::uint64_t spans[kSpanSlots] = {}; // this frame's, ns
    std::vector<float> step_samples;      // world steps, microseconds
};

// Span slots of the timing report that the battle side adds to.
inline constexpr std::uint8_t kPerfSpanSteps = 0;
inline constexpr std::uint8_t kPerfSpanHud = 3;

// SDL's monotonic clock in nanoseconds.
std::uint64_t perf_now_ns();
PerfState& perf_state();
// Adds ns to the span slot (taken as 8 bits; slots past the last are dropped).
void perf_add_span(std::uint8_t slot, std::uint64_t ns);
// One world step's duration: ns times 0.001 as a microsecond sample, dropped when the
// list is full.
void perf_add_frame_sample(std::uint64_t ns);
// Logs "load: %s in %.1f ms" with the time since start_ns (perf_now_ns).
void perf_log_load(const char* name, std::uint64_t start_ns);
