// Whole frames of a synthetic scene at 1280 x 720: N quad meshes and M sprites through every
// pass, with the renderer's own spans per frame, beside vkcube's frames on the same driver.
// Needs an X display and a Vulkan driver (lavapipe under Xvfb is what the numbers were taken on).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_init.h>
#include <SDL3/SDL_timer.h>
#include <SDL3/SDL_video.h>

#include "base/sprite_quad.h"
#include "render/frame_params.h"
#include "render/perf_state.h"
#include "render/renderer.h"
#include "render/renderer_meshes.h"
#include "render/renderer_settings.h"
#include "render/renderer_sprites.h"
#include "render/scene_draw_list.h"

namespace {

// Owns SDL, the window and the renderer for one benchmark run. When a start-up step fails, ready
// is false and the destructor still takes down whatever was built.
struct FrameRig {
    SDL_Window* window = nullptr;
    Renderer renderer;
    bool ready = false;

    FrameRig()
    {
        std::string error;
        // The chain stops at the first failure: the window needs SDL's video part and the renderer
        // needs the window.
        ready = SDL_Init(SDL_INIT_VIDEO) &&
                (window = SDL_CreateWindow("bench", 1280, 720, SDL_WINDOW_VULKAN)) != nullptr &&
                renderer_start(renderer, window, error);
        if (ready) {
            RenderSettings settings = renderer.settings;
            // With v-sync on, a frame could wait for the display's refresh, and the spans would
            // show that wait instead of the renderer's work.
            settings.vsync = 0;
            renderer_apply_settings(renderer, settings);
        }
    }
    ~FrameRig()
    {
        // The renderer goes before the window it was started on, and SDL itself goes last.
        renderer_destroy(renderer);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// N small quads in a grid, each its own mesh and matrix, depth tested.
SceneDrawList frame_bench_scene(Renderer& renderer, int meshes)
{
    SceneDrawList list;
    // One more than the whole square root, so side * side exceeds the count and the grid has room:
    // 16 meshes give 5, 256 give 17, 1024 give 33.
    const int side = 1 + int(std::sqrt(double(meshes)));
    for (int i = 0; i < meshes; ++i) {
        // 36 bytes without padding (12 + 12 + 4 + 8). The corners are copied raw into the mesh, so
        // reordering or resizing a field changes the vertex data handed to the renderer.
        struct Vertex {
            float position[3];
            float normal[3];
            std::uint8_t colour[4];
            float uv[2];
        };
        // The cells divide the span from -0.9 to 0.9. With 16 meshes s is 0.36, so mesh 7 sits in
        // column 2 of row 1, at x = -0.18, y = -0.54.
        const float s = 1.8f / float(side);
        const float x = -0.9f + s * float(i % side);
        const float y = -0.9f + s * float(i / side);
        const std::uint8_t c = std::uint8_t(40 + i * 37);
        const Vertex corners[4] = {{{x, y, 0.5f}, {0, 0, 1}, {c, 128, 200, 255}, {0, 0}},
                                   {{x + s, y, 0.5f}, {0, 0, 1}, {c, 128, 200, 255}, {1, 0}},
                                   {{x, y + s, 0.5f}, {0, 0, 1}, {c, 128, 200, 255}, {0, 1}},
                                   {{x + s, y + s, 0.5f}, {0, 0, 1}, {c, 128, 200, 255}, {1, 1}}};
        std::vector<std::uint8_t> bytes(sizeof corners);
        std::memcpy(bytes.data(), corners, sizeof corners);
        const std::uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
        std::vector<std::uint8_t> index_bytes(sizeof indices);
        std::memcpy(index_bytes.data(), indices, sizeof indices);
        const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        SceneDraw record;
        record.mesh = renderer_create_mesh(renderer, bytes, index_bytes);
        record.count = 6;
        record.depth_test = 1;
        record.depth_write = 1;
        record.data_length = sizeof matrix;
        // The record finds its matrix by offset and length in the list's arena, so the list has to
        // travel with its records.
        record.data_offset = frame_arena_append(list, matrix, sizeof matrix);
        list.records.push_back(record);
    }
    return list;
}

void BM_SyntheticFrame(benchmark::State& state)
{
    FrameRig rig;
    if (!rig.ready) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const SceneDrawList list = frame_bench_scene(rig.renderer, int(state.range(0)));
    // M untextured sprites over the layer groups: under the scene, over it and on top.
    std::vector<SpriteQuad> sprites(std::size_t(state.range(1)));
    const std::int32_t layers[4] = {4, 100, 4200, 32767};
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        SpriteQuad& quad = sprites[i];
        // The x and y steps only come round together after 6600 sprites, so the 4096 of the
        // largest case all have different positions.
        quad.x = float(i * 13 % 600);
        quad.y = float(i * 7 % 440);
        quad.w = 24.0f;
        quad.h = 24.0f;
        // The OR keeps the top byte at 0xc0 or above while the multiplied index scatters the rest:
        // sprite 1 gets 0xc09e3779.
        quad.color = 0xc0000000u | std::uint32_t(i * 2654435761u >> 8);
        quad.blend = layers[i % 4];
        quad.angle = float(i % 8) * 0.2f;
    }
    renderer_set_sprites(rig.renderer, sprites, {});
    FrameParams params;
    params.soft_focus = 1;
    // Five untimed frames take the first-use work, such as building pipelines, out of the measured
    // loop.
    for (int warm = 0; warm < 5; ++warm)
        renderer_draw_frame(rig.renderer, params, list, "");
    double spans[PerfState::kSpanSlots] = {};
    for (auto _ : state) {
        const std::uint64_t start = perf_now_ns();
        if (!renderer_draw_frame(rig.renderer, params, list, "")) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        // Adds this frame's spans, turned from nanoseconds to milliseconds, before perf_frame_end
        // closes the frame. The division by the iteration count below makes them means per frame.
        for (int s = 0; s < PerfState::kSpanSlots; ++s)
            spans[s] += double(perf_state().spans[s]) * 1e-6;
        perf_frame_end(start);
    }
    const double n = double(state.iterations());
    state.counters["fence_ms"] = spans[kPerfSpanFence] / n;
    state.counters["uploads_ms"] = spans[kPerfSpanUploads] / n;
    state.counters["acquire_ms"] = spans[kPerfSpanAcquire] / n;
    state.counters["record_ms"] = spans[kPerfSpanRecord] / n;
    state.counters["present_ms"] = spans[kPerfSpanPresent] / n;
}
BENCHMARK(BM_SyntheticFrame)
    ->Args({16, 0})
    ->Args({256, 1024})
    ->Args({1024, 4096})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The peer: vkcube on the same display and driver, 1280 x 720, no v-sync; its frame time is
// the difference of a long and a short run over the frames between them.
void BM_VkcubeFrames(benchmark::State& state)
{
    const auto run = [](int frames) {
        const std::string command = "vkcube --c " + std::to_string(frames) +
                                    " --width 1280 --height 720 --present_mode 0 > /dev/null 2>&1";
        const std::uint64_t start = SDL_GetTicksNS();
        const int status = std::system(command.c_str());
        return status == 0 ? double(SDL_GetTicksNS() - start) * 1e-6 : -1.0;
    };
    double per_frame = 0.0;
    for (auto _ : state) {
        // Start-up and shutdown are in both runs and cancel out, leaving 320 - 20 = 300 frames:
        // 500 ms and 2000 ms give 5 ms a frame.
        const double shortest = run(20);
        const double longest = run(320);
        if (shortest < 0.0 || longest < 0.0) {
            state.SkipWithError("vkcube did not run");
            return;
        }
        per_frame += (longest - shortest) / 300.0;
    }
    state.counters["frame_ms"] = per_frame / double(state.iterations());
}
// The benchmark's own time covers both whole runs of vkcube, start-up included, so frame_ms is the
// figure to set beside the renderer's frames.
BENCHMARK(BM_VkcubeFrames)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
