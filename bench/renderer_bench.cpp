// The renderer's start to its first presented frame, and staging throughput beside memcpy.
// Needs an X display and a Vulkan driver (lavapipe under Xvfb is what the numbers were taken on).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_init.h>
#include <SDL3/SDL_timer.h>
#include <SDL3/SDL_video.h>

#include "render/renderer.h"
#include "render/renderer_core.h"
#include "render/scene_draw_list.h"
#include "render/upload_batch.h"

namespace {

double ms_since(std::uint64_t start)
{
    return double(SDL_GetTicksNS() - start) * 1e-6;
}

// Each step of a start, as the entry point takes them: window, renderer_start (instance to
// first swapchain build), the first frame (upload flush, acquire, present), teardown.
void BM_StartToFirstFrame(benchmark::State& state)
{
    double window_ms = 0, start_ms = 0, frame_ms = 0, destroy_ms = 0;
    for (auto _ : state) {
        if (!SDL_Init(SDL_INIT_VIDEO)) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        std::uint64_t t = SDL_GetTicksNS();
        SDL_Window* window = SDL_CreateWindow("bench", 1280, 720, SDL_WINDOW_VULKAN | SDL_WINDOW_RESIZABLE);
        window_ms += ms_since(t);
        Renderer renderer;
        std::string error;
        t = SDL_GetTicksNS();
        const bool started = window != nullptr && renderer_start(renderer, window, error);
        start_ms += ms_since(t);
        t = SDL_GetTicksNS();
        const bool drawn =
            started && renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, "");
        frame_ms += ms_since(t);
        t = SDL_GetTicksNS();
        renderer_destroy(renderer);
        destroy_ms += ms_since(t);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_Quit();
        if (!drawn) {
            state.SkipWithError(error.empty() ? "no frame" : error.c_str());
            return;
        }
    }
    const double n = double(state.iterations());
    state.counters["window_ms"] = window_ms / n;
    state.counters["renderer_start_ms"] = start_ms / n;
    state.counters["first_frame_ms"] = frame_ms / n;
    state.counters["to_first_frame_ms"] = (window_ms + start_ms + frame_ms) / n;
    state.counters["destroy_ms"] = destroy_ms / n;
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// One started renderer for the staging runs.
struct StagingRig {
    SDL_Window* window = nullptr;
    Renderer renderer;
    bool ready = false;

    StagingRig()
    {
        std::string error;
        ready = SDL_Init(SDL_INIT_VIDEO) &&
                (window = SDL_CreateWindow("bench", 320, 240, SDL_WINDOW_VULKAN)) != nullptr &&
                renderer_start(renderer, window, error);
    }
    ~StagingRig()
    {
        renderer_destroy(renderer);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

void BM_StageBytes(benchmark::State& state)
{
    StagingRig rig;
    if (!rig.ready) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    RendererCore& core = *rig.renderer.core;
    vk_flush_uploads(core);
    const std::vector<std::uint8_t> bytes(std::size_t(state.range(0)), 0x3c);
    VkBuffer buffer = VK_NULL_HANDLE;
    std::uint64_t offset = 0;
    // The ring's pages are touched once first, as the peer's buffer is when it is made.
    const std::vector<std::uint8_t> whole(kStagingRingBytes, 0);
    if (!vk_stage_bytes(core, whole.data(), whole.size(), buffer, offset)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        if (!vk_stage_bytes(core, bytes.data(), bytes.size(), buffer, offset)) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        benchmark::DoNotOptimize(offset);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_StageBytes)->Arg(4096)->Arg(1 << 20)->Arg(16 << 20);

// The peer: memcpy of the same bytes into a buffer of the ring's size.
void BM_Memcpy(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes(std::size_t(state.range(0)), 0x3c);
    std::vector<std::uint8_t> ring(kStagingRingBytes);
    std::size_t offset = 0;
    for (auto _ : state) {
        if (offset + bytes.size() > ring.size())
            offset = 0;
        std::memcpy(ring.data() + offset, bytes.data(), bytes.size());
        offset += (bytes.size() + 15) / 16 * 16;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Memcpy)->Arg(4096)->Arg(1 << 20)->Arg(16 << 20);

} // namespace

BENCHMARK_MAIN();
