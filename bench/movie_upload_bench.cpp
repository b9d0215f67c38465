// A movie frame's trip to the screen: a 640 x 480 RGBA frame rewritten into its live texture
// and drawn, beside the same frame drawn without the upload and a memcpy of the frame's bytes.
// The upload's cost is the difference of the two frames. Needs an X display and a Vulkan
// driver (lavapipe under Xvfb is what the numbers were taken on).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <SDL3/SDL_init.h>
#include <SDL3/SDL_timer.h>
#include <SDL3/SDL_video.h>

#include "bench_repeat.h"
#include "render/renderer.h"
#include "render/renderer_textures.h"
#include "render/scene_draw_list.h"

namespace {

constexpr std::int32_t kMovieWidth = 640;
constexpr std::int32_t kMovieHeight = 480;
constexpr int kMovieFrames = 60;

double upload_ms_since(std::uint64_t start)
{
    return double(SDL_GetTicksNS() - start) * 1e-6;
}

struct UploadRig {
    SDL_Window* window = nullptr;
    Renderer renderer;
    std::int32_t texture = -1;
    bool ready = false;

    explicit UploadRig(const std::vector<std::uint8_t>& pixels)
    {
        std::string error;
        ready =
            SDL_Init(SDL_INIT_VIDEO) &&
            (window = SDL_CreateWindow("bench", kMovieWidth, kMovieHeight, SDL_WINDOW_VULKAN)) != nullptr &&
            renderer_start(renderer, window, error) &&
            (texture = renderer_create_texture(renderer, kMovieWidth, kMovieHeight, pixels)) >= 0 &&
            renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, "");
    }
    ~UploadRig()
    {
        renderer_destroy(renderer);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

void BM_MovieFrameUpload(benchmark::State& state)
{
    std::vector<std::uint8_t> frame(std::size_t(kMovieWidth) * kMovieHeight * 4);
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = std::uint8_t(i * 7);
    std::vector<std::uint8_t> copy(frame.size());
    UploadRig rig(frame);
    if (!rig.ready) {
        state.SkipWithError("no window or renderer");
        return;
    }
    double with_upload = 0.0;
    double without = 0.0;
    double copied = 0.0;
    for (auto _ : state) {
        // The frames alternate, so both kinds meet the same pacing of the swap chain.
        double up = 0.0;
        double bare = 0.0;
        for (int n = 0; n < kMovieFrames; ++n) {
            frame[std::size_t(n)] = std::uint8_t(n); // a new frame each time, as a movie gives
            std::uint64_t start = SDL_GetTicksNS();
            renderer_update_texture(rig.renderer, rig.texture, frame);
            renderer_draw_frame(rig.renderer, rig.renderer.default_frame, SceneDrawList{}, "");
            up += upload_ms_since(start);
            start = SDL_GetTicksNS();
            renderer_draw_frame(rig.renderer, rig.renderer.default_frame, SceneDrawList{}, "");
            bare += upload_ms_since(start);
        }
        const std::uint64_t start = SDL_GetTicksNS();
        for (int n = 0; n < kMovieFrames; ++n) {
            frame[std::size_t(n)] = std::uint8_t(n + 1);
            std::memcpy(copy.data(), frame.data(), frame.size());
            benchmark::DoNotOptimize(copy.data());
        }
        const double copy_ms = upload_ms_since(start);
        state.SetIterationTime(up / 1000.0);
        with_upload += up;
        without += bare;
        copied += copy_ms;
    }
    const double n = double(state.iterations()) * kMovieFrames;
    const double upload = std::max(0.0, with_upload - without) / n;
    state.counters["frame_with_upload_ms"] = with_upload / n;
    state.counters["frame_alone_ms"] = without / n;
    state.counters["upload_ms"] = upload;
    state.counters["memcpy_ms"] = copied / n;
    state.counters["upload_over_memcpy"] = copied > 0.0 ? upload / (copied / n) : 0.0;
}
BENCHMARK(BM_MovieFrameUpload)->Apply(qt_bench::repeated_runs);

} // namespace

BENCHMARK_MAIN();
