// The renderer's resources: 200 MB of meshes and textures uploaded up to the first drawn
// frame beside memcpy of the same bytes, the CPU mip chain of a 2048 x 2048 image beside the
// same box filter in numpy, and the pipelines a scene-like first frame builds on first use.
// Needs an X display and a Vulkan driver (lavapipe under Xvfb is what the numbers were taken on).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_init.h>
#include <SDL3/SDL_timer.h>
#include <SDL3/SDL_video.h>

#include "render/perf_state.h"
#include "render/pipeline_key.h"
#include "render/renderer.h"
#include "render/renderer_core.h"
#include "render/renderer_meshes.h"
#include "render/renderer_scopes.h"
#include "render/renderer_textures.h"
#include "render/scene_draw_list.h"
#include "render/shader_interface.h"
#include "render/texture_levels.h"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

double resources_ms_since(std::uint64_t start)
{
    return double(SDL_GetTicksNS() - start) * 1e-6;
}

// A /proc/self/status figure in MiB (VmHWM: the peak resident size, VmRSS: now).
double status_mib(const char* field)
{
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (file == nullptr)
        return 0.0;
    char line[256];
    double kib = 0.0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (std::strncmp(line, field, length) == 0)
            kib = std::atof(line + length + 1);
    }
    std::fclose(file);
    return kib / 1024.0;
}

struct ResourcesRig {
    SDL_Window* window = nullptr;
    Renderer renderer;
    bool ready = false;

    ResourcesRig()
    {
        std::string error;
        ready = SDL_Init(SDL_INIT_VIDEO) &&
                (window = SDL_CreateWindow("bench", 1280, 720, SDL_WINDOW_VULKAN)) != nullptr &&
                renderer_start(renderer, window, error) &&
                renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, "");
    }
    ~ResourcesRig()
    {
        renderer_destroy(renderer);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// What a fight's load makes, about 200 MB in all: 100 MB of meshes from 64 KiB to 4 MiB, 40 MB
// of RGBA textures with their chains made here, and 60 MB of BC1 and BC7 levels.
struct MixedLoad {
    std::vector<std::vector<std::uint8_t>> meshes;
    std::vector<std::vector<std::uint8_t>> rgba; // 1024 x 1024
    std::vector<std::vector<std::uint8_t>> bc1;  // 2048 x 2048, full chain
    std::vector<std::vector<std::uint8_t>> bc7;  // 1024 x 1024, full chain
    std::uint64_t bytes = 0;

    MixedLoad()
    {
        std::uint64_t mesh_bytes = 0;
        for (std::size_t i = 0; mesh_bytes < 100 * kMiB; ++i) {
            const std::size_t size = (64 * 1024) << (i % 7);
            meshes.emplace_back(size, std::uint8_t(i));
            mesh_bytes += size;
        }
        for (int i = 0; i < 10; ++i)
            rgba.emplace_back(1024 * 1024 * 4, std::uint8_t(i * 3));
        const std::uint64_t bc1_bytes = level_total(8, 2048);
        const std::uint64_t bc7_bytes = level_total(16, 1024);
        for (int i = 0; i < 12; ++i)
            bc1.emplace_back(bc1_bytes, std::uint8_t(i));
        for (int i = 0; i < 22; ++i)
            bc7.emplace_back(bc7_bytes, std::uint8_t(i));
        bytes = mesh_bytes + 10 * 1024 * 1024 * 4 + 12 * bc1_bytes + 22 * bc7_bytes;
    }

    static std::uint64_t level_total(std::uint32_t block, std::int32_t side)
    {
        std::uint64_t total = 0;
        for (const TextureLevel& level :
             texture_block_levels(block, side, side, texture_full_chain(side, side)))
            total += level.bytes;
        return total;
    }
};

void BM_UploadToFirstFrame(benchmark::State& state)
{
    ResourcesRig rig;
    if (!rig.ready) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const MixedLoad load;
    std::vector<std::uint8_t> into(std::size_t(load.bytes), 1);
    // On a software driver device memory is host memory too, so the peak counts both.
    const double resident_before = status_mib("VmRSS:");
    double upload_ms = 0.0;
    double copy_ms = 0.0;
    double mesh_ms = 0.0;
    double rgba_ms = 0.0;
    double block_ms = 0.0;
    double frame_ms = 0.0;
    double fresh_ms = 0.0;
    double peak_mib = 0.0;
    for (auto _ : state) {
        const std::uint64_t start = SDL_GetTicksNS();
        renderer_set_scope(rig.renderer, kScopeBattle);
        bool ok = true;
        for (const auto& mesh : load.meshes)
            ok = ok && renderer_create_mesh(rig.renderer, mesh, {}) >= 0;
        mesh_ms += resources_ms_since(start);
        std::uint64_t part = SDL_GetTicksNS();
        for (const auto& pixels : load.rgba)
            ok = ok && renderer_create_texture_from_pixels(rig.renderer, 1024, 1024, pixels) >= 0;
        rgba_ms += resources_ms_since(part);
        part = SDL_GetTicksNS();
        for (const auto& bytes : load.bc1)
            ok = ok && renderer_create_texture_levels(rig.renderer, 0, 2048, 2048, 12, bytes) >= 0;
        for (const auto& bytes : load.bc7)
            ok = ok && renderer_create_texture_levels(rig.renderer, 2, 1024, 1024, 11, bytes) >= 0;
        block_ms += resources_ms_since(part);
        renderer_set_scope(rig.renderer, kScopePermanent);
        part = SDL_GetTicksNS();
        ok = ok && renderer_draw_frame(rig.renderer, rig.renderer.default_frame, SceneDrawList{}, "");
        frame_ms += resources_ms_since(part);
        // Taken before any peer runs, so only the first pass shows the renderer's own peak.
        if (peak_mib == 0.0)
            peak_mib = status_mib("VmHWM:") - resident_before;
        upload_ms += resources_ms_since(start);
        if (!ok) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        // The peer: every byte copied once into memory already touched.
        const std::uint64_t copy_start = SDL_GetTicksNS();
        std::size_t at = 0;
        for (const auto* group : {&load.meshes, &load.rgba, &load.bc1, &load.bc7}) {
            for (const auto& part : *group) {
                std::memcpy(into.data() + at, part.data(), part.size());
                at += part.size();
            }
        }
        benchmark::DoNotOptimize(into.data());
        copy_ms += resources_ms_since(copy_start);
        // And into memory as new as the resources' own: on a software driver device memory is
        // fresh host memory, each page faulted in by its first copy.
        const std::uint64_t fresh_start = SDL_GetTicksNS();
        std::unique_ptr<std::uint8_t[]> fresh(new std::uint8_t[std::size_t(load.bytes)]);
        at = 0;
        for (const auto* group : {&load.meshes, &load.rgba, &load.bc1, &load.bc7}) {
            for (const auto& part : *group) {
                std::memcpy(fresh.get() + at, part.data(), part.size());
                at += part.size();
            }
        }
        benchmark::DoNotOptimize(fresh.get());
        fresh_ms += resources_ms_since(fresh_start);
        fresh.reset();
        renderer_release_scope(rig.renderer, kScopeBattle);
        renderer_draw_frame(rig.renderer, rig.renderer.default_frame, SceneDrawList{}, "");
    }
    const double n = double(state.iterations());
    state.counters["MB"] = double(load.bytes) / 1e6;
    state.counters["to_first_frame_ms"] = upload_ms / n;
    state.counters["meshes_ms"] = mesh_ms / n;
    state.counters["rgba_ms"] = rgba_ms / n;
    state.counters["bc_ms"] = block_ms / n;
    state.counters["first_frame_ms"] = frame_ms / n;
    state.counters["memcpy_ms"] = copy_ms / n;
    state.counters["memcpy_fresh_ms"] = fresh_ms / n;
    state.counters["ratio"] = upload_ms / copy_ms;
    state.counters["ratio_fresh"] = upload_ms / fresh_ms;
    state.counters["peak_host_MiB_over_start"] = peak_mib;
}
BENCHMARK(BM_UploadToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MipChain2048(benchmark::State& state)
{
    std::vector<std::uint8_t> pixels(2048 * 2048 * 4);
    unsigned seed = 1;
    for (std::uint8_t& byte : pixels) {
        seed = seed * 1103515245u + 12345u;
        byte = std::uint8_t(seed >> 16);
    }
    std::vector<TextureLevel> levels;
    for (auto _ : state) {
        std::vector<std::uint8_t> chain = rgba_mip_chain(2048, 2048, pixels.data(), levels);
        benchmark::DoNotOptimize(chain.data());
    }
    // The peer: the same box filter in numpy, best of five, timed inside python.
    const std::string command = std::string(QT_SYSTEM_PYTHON3) + " " + QT_MIP_CHECK + " --time 2048 2048";
    std::FILE* pipe = popen(command.c_str(), "r");
    double numpy_ms = 0.0;
    if (pipe != nullptr) {
        char line[64] = {};
        if (std::fgets(line, sizeof line, pipe) != nullptr)
            numpy_ms = std::atof(line);
        pclose(pipe);
    }
    state.counters["numpy_ms"] = numpy_ms;
}
BENCHMARK(BM_MipChain2048)->Unit(benchmark::kMillisecond)->Iterations(5);

// The keys a fight's first frame asks for: the mesh programs in the scene pass with the usual
// blends and culls, the shadow and particle programs, and the screen passes.
std::vector<PipelineKey> scene_first_frame_keys()
{
    std::vector<PipelineKey> keys;
    for (std::int32_t program : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15, 16, 17}) {
        keys.push_back(PipelineKey{program, 0, 1, 1, 1, 0, 0});
        keys.push_back(PipelineKey{program, 1, 1, 0, 1, 0, 0});
    }
    keys.push_back(PipelineKey{10, 3, 1, 0, 0, 2, 0});
    keys.push_back(PipelineKey{10, 3, 1, 0, 0, 3, 0});
    keys.push_back(PipelineKey{11, 3, 1, 1, 1, 0, 0});
    keys.push_back(PipelineKey{12, 1, 0, 0, 0, 4, 0});
    keys.push_back(PipelineKey{13, 4, 1, 0, 0, 0, 0});
    keys.push_back(PipelineKey{13, 2, 1, 0, 0, 0, 0});
    for (std::int32_t program = 18; program <= 23; ++program)
        keys.push_back(PipelineKey{program, 0, 0, 0, 0, 0, 1});
    return keys;
}

void BM_FirstUsePipelines(benchmark::State& state)
{
    const std::vector<PipelineKey> keys = scene_first_frame_keys();
    double built = 0.0;
    double build_ms = 0.0;
    for (auto _ : state) {
        // A renderer of its own each time, so every pipeline is a first use; only the builds count.
        ResourcesRig rig;
        if (!rig.ready) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        const std::int32_t pipelines = perf_state().pipelines;
        const std::uint64_t ns = perf_state().pipeline_ns;
        const std::uint64_t start = SDL_GetTicksNS();
        for (const PipelineKey& key : keys) {
            if (vk_get_pipeline(*rig.renderer.core, key) == VK_NULL_HANDLE) {
                state.SkipWithError(SDL_GetError());
                return;
            }
        }
        state.SetIterationTime(double(SDL_GetTicksNS() - start) * 1e-9);
        built += double(perf_state().pipelines - pipelines);
        build_ms += double(perf_state().pipeline_ns - ns) * 1e-6;
    }
    const double n = double(state.iterations());
    state.counters["pipelines"] = built / n;
    state.counters["perf_pipeline_ms"] = build_ms / n;
}
BENCHMARK(BM_FirstUsePipelines)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
