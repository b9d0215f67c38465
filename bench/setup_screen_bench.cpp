// Frame time of the first-run setup screen under the test display: an empty frame (clear and
// present) beside one frame of the drop zone drawn from the text cache, at 1280x960 and at
// 2560x1920, and the first frame after a scale change (every text rendered again). Vsync is
// off here so that the frames measure the drawing, not the display. Read the "min" rows.

#include <benchmark/benchmark.h>

#include <SDL3/SDL.h>

#include <string>

#include "bench_repeat.h"
#include "setup/first_run/setup_screen.h"
#include "setup/first_run/setup_screen_layout.h"

namespace {

// The setup window's renderer and fonts, without the job and the switches.
struct SetupBenchWindow {
    SetupScreen screen;
    bool ready = false;

    SetupBenchWindow(int width, int height)
    {
        if (!SDL_Init(SDL_INIT_VIDEO))
            return;
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        if (!SDL_CreateWindowAndRenderer("Quarrytide", width, height, SDL_WINDOW_HIGH_PIXEL_DENSITY, &window,
                                         &renderer))
            return;
        screen.window.reset(window);
        screen.renderer.reset(renderer);
        SDL_SetRenderLogicalPresentation(renderer, 1280, 960, SDL_LOGICAL_PRESENTATION_LETTERBOX);
        SDL_SetRenderVSync(renderer, 0);
        screen.options.version_label = "v0.2.0 2026-11-13 98a98c7";
        screen.buttons = setup_buttons_for(kSetupWorkIdle, false);
        const char* base = SDL_GetBasePath();
        std::string error;
        ready = open_setup_font(screen.canvas, renderer,
                                std::string(base != nullptr ? base : "") + "assets/fonts", error);
    }
    ~SetupBenchWindow()
    {
        close_setup_canvas(screen.canvas);
        screen.renderer.reset();
        screen.window.reset();
        SDL_Quit();
    }

    void clear() const
    {
        SDL_SetRenderDrawColor(screen.renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(screen.renderer.get());
    }
    void present() const { SDL_RenderPresent(screen.renderer.get()); }
};

void BM_SetupEmptyFrame(benchmark::State& state)
{
    SetupBenchWindow bench(int(state.range(0)), int(state.range(1)));
    if (!bench.ready) {
        state.SkipWithError("no window or fonts (needs DISPLAY)");
        return;
    }
    for (auto _ : state) {
        bench.clear();
        bench.present();
    }
}

void BM_SetupCachedFrame(benchmark::State& state)
{
    SetupBenchWindow bench(int(state.range(0)), int(state.range(1)));
    if (!bench.ready) {
        state.SkipWithError("no window or fonts (needs DISPLAY)");
        return;
    }
    bench.clear();
    layout_setup_screen(bench.screen); // fills the cache
    bench.present();
    for (auto _ : state) {
        bench.clear();
        layout_setup_screen(bench.screen);
        bench.present();
    }
}

void BM_SetupFrameAfterScaleChange(benchmark::State& state)
{
    SetupBenchWindow bench(int(state.range(0)), int(state.range(1)));
    if (!bench.ready) {
        state.SkipWithError("no window or fonts (needs DISPLAY)");
        return;
    }
    for (auto _ : state) {
        // Any other scale: the frame resizes the fonts, empties the cache and renders again.
        bench.screen.canvas.scale = 0.5f;
        bench.clear();
        layout_setup_screen(bench.screen);
        bench.present();
    }
}

void setup_bench_sizes(benchmark::internal::Benchmark* b)
{
    b->Args({1280, 960})->Args({2560, 1920})->Unit(benchmark::kMillisecond);
    qt_bench::repeated(b);
}

} // namespace

BENCHMARK(BM_SetupEmptyFrame)->Apply(setup_bench_sizes);
BENCHMARK(BM_SetupCachedFrame)->Apply(setup_bench_sizes);
BENCHMARK(BM_SetupFrameAfterScaleChange)->Apply(setup_bench_sizes);

BENCHMARK_MAIN();
