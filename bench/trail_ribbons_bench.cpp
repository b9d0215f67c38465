// The trail ribbons of a frame: 50 active trails in four views, so 200 strips rebuilt and 200
// renderer_update_buffer calls on a started renderer, beside memcpy of the same bytes into a
// buffer of the same size. Only the ribbon pass is timed (the frame that takes the uploads is
// drawn outside the timing). Goal: under 0.5 ms of CPU time a frame. Needs an X display and a
// Vulkan driver (lavapipe under Xvfb is what the numbers were taken on).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <SDL3/SDL_init.h>
#include <SDL3/SDL_video.h>

#include "battle/effects/fx_state.h"
#include "battle/effects/fx_trails_draw.h"
#include "render/renderer.h"
#include "render/renderer_meshes.h"
#include "render/scene_draw_list.h"

namespace {

constexpr int kRibbonViews = 4;
constexpr int kRibbonTemplate = 128; // 32 quads

double ribbon_cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

ModelObject ribbon_bench_object()
{
    ModelObject object;
    ModelSection section;
    section.triangle_count = 64;
    object.sections.push_back(section);
    ModelNode node{};
    node.parent = -1;
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    node.section_count = 1;
    node.opaque_count = 1;
    object.nodes.push_back(node);
    return object;
}

struct RibbonRig {
    SDL_Window* window = nullptr;
    Renderer renderer;
    std::unique_ptr<FxState> fx = effects_state_create();
    bool ready = false;

    RibbonRig()
    {
        std::string error;
        ready = SDL_Init(SDL_INIT_VIDEO) &&
                (window = SDL_CreateWindow("bench", 1280, 720, SDL_WINDOW_VULKAN)) != nullptr &&
                renderer_start(renderer, window, error) &&
                renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, "");
        if (!ready)
            return;
        FxAssets& a = fx->assets;
        a.trail_vertices.resize(kRibbonTemplate);
        for (int i = 0; i < kRibbonTemplate; ++i)
            a.trail_vertices[std::size_t(i)] =
                ModelVertex{{float(i), 0, 0}, {0, 0, 1}, {255, 255, 255, 255}, {0, 0}};
        std::vector<std::uint16_t> indices;
        for (std::uint16_t q = 0; q < kRibbonTemplate / 4; ++q)
            for (std::uint16_t k : {0, 1, 2, 2, 1, 3})
                indices.push_back(std::uint16_t(4 * q + k));
        const std::span<const std::uint8_t> vertex_bytes(
            reinterpret_cast<const std::uint8_t*>(a.trail_vertices.data()),
            a.trail_vertices.size() * sizeof(ModelVertex));
        const std::span<const std::uint8_t> index_bytes(reinterpret_cast<const std::uint8_t*>(indices.data()),
                                                        indices.size() * sizeof(std::uint16_t));
        for (auto& row : a.trail_meshes)
            for (std::int32_t& mesh : row)
                ready = ready && (mesh = renderer_create_mesh(renderer, vertex_bytes, index_bytes)) >= 0;
        for (ModelObject& m : a.trail_models)
            m = ribbon_bench_object();
        a.loaded = true;
        for (int k = 0; k < FxState::kTrails; ++k) {
            FxTrail& t = fx->trails[k];
            t.active = true;
            t.count = 33;
            t.hold = 32;
            t.style = k % 3;
            t.params[0] = 0.1f;
            t.params[1] = 1.5f;
            t.params[2] = 255.0f;
            for (int i = 0; i < FxTrail::kPoints; ++i) {
                const float a0 = float(i) * 0.2f + float(k);
                t.points[i] = {std::cos(a0) * 10.0f, 1.0f + 0.1f * float(i), std::sin(a0) * 10.0f + float(k)};
            }
            t.previous_head = t.points[1];
        }
        ready = ready && renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, "");
    }
    ~RibbonRig()
    {
        fx.reset();
        renderer_destroy(renderer);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

RibbonRig& ribbon_rig()
{
    static RibbonRig rig;
    return rig;
}

void BM_TrailRibbonsFourViews(benchmark::State& state)
{
    RibbonRig& rig = ribbon_rig();
    if (!rig.ready) {
        state.SkipWithError("no renderer (needs a display and a Vulkan driver)");
        return;
    }
    std::vector<DrawItem> items;
    items.reserve(256);
    const Vec3f eyes[kRibbonViews] = {{0, 5, 30}, {30, 5, 0}, {0, 40, 0}, {-20, 2, -20}};
    for (auto _ : state) {
        const double start = ribbon_cpu_seconds();
        for (int v = 0; v < kRibbonViews; ++v) {
            items.clear();
            trails_draw(*rig.fx, rig.renderer, kMat4Identity, eyes[v], v, 0.5f, items);
        }
        state.SetIterationTime(ribbon_cpu_seconds() - start);
        benchmark::DoNotOptimize(items.data());
        renderer_draw_frame(rig.renderer, rig.renderer.default_frame, SceneDrawList{}, "");
    }
    state.counters["updates"] = double(kRibbonViews * FxState::kTrails);
    state.counters["bytes"] = double(kRibbonViews * FxState::kTrails * kRibbonTemplate * sizeof(ModelVertex));
}
BENCHMARK(BM_TrailRibbonsFourViews)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1.0);

// The strips alone: the same pass on a renderer that was never started, whose buffer updates
// return at once, so the difference to the pass above is the cost of the 200 uploads.
void BM_TrailRibbonsStripsOnly(benchmark::State& state)
{
    RibbonRig& rig = ribbon_rig();
    if (!rig.ready) {
        state.SkipWithError("no renderer (needs a display and a Vulkan driver)");
        return;
    }
    Renderer idle;
    std::vector<DrawItem> items;
    items.reserve(256);
    const Vec3f eyes[kRibbonViews] = {{0, 5, 30}, {30, 5, 0}, {0, 40, 0}, {-20, 2, -20}};
    for (auto _ : state) {
        for (int v = 0; v < kRibbonViews; ++v) {
            items.clear();
            trails_draw(*rig.fx, idle, kMat4Identity, eyes[v], v, 0.5f, items);
        }
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_TrailRibbonsStripsOnly)->Unit(benchmark::kMicrosecond);

// The peer: the same 200 strips' bytes copied with memcpy into one destination each.
void BM_TrailRibbonsMemcpy(benchmark::State& state)
{
    const std::size_t strip = kRibbonTemplate * sizeof(ModelVertex);
    const std::vector<std::uint8_t> source(strip, 0x5A);
    std::vector<std::vector<std::uint8_t>> targets(kRibbonViews * FxState::kTrails,
                                                   std::vector<std::uint8_t>(strip));
    for (auto _ : state) {
        for (std::vector<std::uint8_t>& target : targets)
            std::memcpy(target.data(), source.data(), strip);
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = double(targets.size() * strip);
}
BENCHMARK(BM_TrailRibbonsMemcpy)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
