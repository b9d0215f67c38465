#include "render/perf_state.h"

#include <SDL3/SDL_log.h>
#include <SDL3/SDL_timer.h>

std::uint64_t perf_now_ns()
{
    return SDL_GetTicksNS();
}

PerfState& perf_state()
{
    static PerfState state = [] {
        PerfState fresh;
        fresh.step_samples.reserve(PerfState::kSamplesReserved);
        return fresh;
    }();
    return state;
}

void perf_add_span(std::uint8_t slot, std::uint64_t ns)
{
    if (slot < PerfState::kSpanSlots)
        perf_state().spans[slot] += ns;
}

void perf_add_frame_sample(std::uint64_t ns)
{
    std::vector<float>& samples = perf_state().step_samples;
    if (samples.size() <= PerfState::kSampleLimit)
        samples.push_back(float(ns) * 0.001f);
}

void perf_log_load(const char* name, std::uint64_t start_ns)
{
    SDL_Log("load: %s in %.1f ms", name, double(perf_now_ns() - start_ns) * 1e-6);
}
