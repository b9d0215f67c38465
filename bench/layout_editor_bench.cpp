// The layout editor's costs. The overlay at grid step 0.01 over 50 objects on the
// framework window, beside a bare loop making the same SDL calls with the same kept
// labels (goal: within 1.25 times, and well inside a 16.7 ms frame). A drag frame of 10
// selected objects among 500 with snapping on, beside one copy of that layout (goal:
// within 3 times). The overlay needs a display (DISPLAY) and a system font; read the
// "min" rows.

#include <benchmark/benchmark.h>

#include <SDL3/SDL_init.h>
#include <SDL3/SDL_render.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "bench_repeat.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/layouts/layout_editor.h"
#include "brindle/layouts/layout_overlay.h"
#include "brindle/video/colour_word.h"
#include "brindle/video/draw_2d.h"
#include "brindle/video/text_texture_cache.h"
#include "brindle/video/video_lifecycle.h"
#include "brindle/video/video_state.h"

namespace {

constexpr int kOverlayObjects = 50;
// The 100 written out in bare_overlay is 1 / 0.01, so a new step here needs a new line count
// there, or the two loops stop drawing the same grid.
constexpr float kOverlayStep = 0.01f;
constexpr int kDragObjects = 500;
constexpr int kDragSelected = 10;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Lays the objects out on 40 columns and 16 rows in window fractions. Index 499 falls in column
// 19, row 12, at x 0.38 and y 0.60. Past 640 objects the positions repeat. Ids start at 1, and
// every second object has no label, so both forms of caption get drawn.
UiLayout bench_layout(int objects)
{
    UiLayout layout;
    layout.id = 10000001;
    layout.label = "bench";
    layout.width = 1280;
    layout.height = 720;
    for (int i = 0; i < objects; ++i)
        layout.objects.push_back(UiLayoutObject{i + 1, i % 2 ? "Button" : "",
                                                0.02f * static_cast<float>(i % 40),
                                                0.05f * static_cast<float>(i / 40 % 16), 0.05f, 0.04f});
    return layout;
}

// The overlay benchmarks' window, context and temporary folder. A failed window leaves `error` set
// instead of throwing, and overlay_loop must check it before touching the renderer.
struct Window {
    std::filesystem::path dir;
    BrindleContext context;
    std::string error;

    Window()
    {
        dir = std::filesystem::temp_directory_path() /
              ("quarrytide_layout_bench_" + std::to_string(::getpid()));
        // The error_code overloads report failure in ec instead of throwing, so a system without
        // kFont still gets as far as opening the window.
        std::error_code ec;
        std::filesystem::create_directories(dir / "assets" / "fonts", ec);
        std::filesystem::copy_file(kFont, dir / "assets" / "fonts" / "Ui.ttf", ec);
        BrindleStartConfig config;
        config.data_dir = (dir / "data").string();
        config.assets_dir = (dir / "assets").string();
        config.manage_window_mode = false;
        // The paths are configured before the window is made, with both folders under dir, which
        // the destructor removes.
        configure_project_paths(config);
        context.config = config;
        if (!create_own_window(context)) {
            error = "no window";
            return;
        }
        context.ui_layouts = {bench_layout(kOverlayObjects)};
        context.layout_editor.editor_enabled = true;
        context.layout_editor.editor.grid_step = kOverlayStep;
        context.layout_editor.editor.selection = {3};
    }
    ~Window()
    {
        // Video goes first, while SDL is still up, because SDL_Quit shuts every subsystem down.
        destroy_video(context);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        SDL_Quit();
    }
};

// Built on the first call, so a run filtered to the drag and copy benchmarks opens no window. Both
// overlay benchmarks and their repeats share the one instance, which lives until the program
// exits.
Window& window()
{
    static Window instance;
    return instance;
}

std::string bench_label(float t)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(t));
    return text;
}

// The overlay's SDL calls written out flat: no context, no lookups, the same labels.
void bare_overlay(SDL_Renderer* r, const UiLayout& layout, int w, int h)
{
    // The colours below carry alpha, which has an effect only while blending is on. The mode is
    // set back to none at the end.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    const int n = 100;
    // Pass 0 draws the vertical lines, labelled at the top and bottom; pass 1 the horizontal ones,
    // labelled left and right. Each has 101 lines, as both edges count.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i <= n; ++i) {
            // The cap keeps float rounding from putting the last line beyond the far edge.
            const float t = std::min(static_cast<float>(i) * kOverlayStep, 1.0f);
            set_draw_colour(r, rgba_word(40, 40, 50, 120));
            if (pass == 0)
                SDL_RenderLine(r, t * static_cast<float>(w), 0.0f, t * static_cast<float>(w),
                               static_cast<float>(h));
            else
                SDL_RenderLine(r, 0.0f, t * static_cast<float>(h), static_cast<float>(w),
                               t * static_cast<float>(h));
            const std::string label = bench_label(t);
            // The clamps keep a label inside the window. At t = 1 on a 1280 wide window, at is
            // 1280, and the label moves from 1266 to 1252; at t = 0 it moves from -14 to 0.
            const int at = static_cast<int>(t * static_cast<float>(pass == 0 ? w : h));
            draw_text(r, label, pass == 0 ? std::min(std::max(at - 14, 0), w - 28) : 2,
                      pass == 0 ? 2 : std::min(std::max(at - 8, 0), h - 16), rgba_word(150, 160, 190, 210));
            // The first and last lines get no second label, so a pass draws 101 + 99 = 200 labels.
            if (t > 0.0001f && t < 0.9999f)
                draw_text(r, label, pass == 0 ? std::min(std::max(at - 14, 0), w - 28) : w - 60,
                          pass == 0 ? h - 18 : std::min(std::max(at - 8, 0), h - 16),
                          rgba_word(150, 160, 190, 210));
        }
    }
    for (const UiLayoutObject& o : layout.objects) {
        // Fractions become pixels here: at 1280 by 720 an object 0.05 by 0.04 covers 64 by 28.8.
        const SDL_FRect rect{o.x * static_cast<float>(w), o.y * static_cast<float>(h),
                             o.w * static_cast<float>(w), o.h * static_cast<float>(h)};
        fill_rect_outlined(r, rect, rgba_word(60, 170, 255, 40), rgba_word(60, 170, 255, 200));
        const std::string id = std::to_string(o.id);
        // Index 0 shows just "1", and index 1 shows "Button (2)".
        draw_text(r, o.label.empty() ? id : o.label + " (" + id + ")", static_cast<int>(rect.x) + 6,
                  static_cast<int>(rect.y) + 6, rgba_word(255, 255, 255, 200));
        char values[64];
        std::snprintf(values, sizeof values, "x%.3f y%.3f w%.3f h%.3f", static_cast<double>(o.x),
                      static_cast<double>(o.y), static_cast<double>(o.w), static_cast<double>(o.h));
        draw_text(r, values, static_cast<int>(rect.x) + 6, static_cast<int>(rect.y) + 24,
                  rgba_word(210, 220, 240, 200));
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
}

// Times one overlay drawing per iteration, through whichever draw function is passed, so both
// sides pay the same cost for target, flush and cache upkeep.
template <typename Draw>
void overlay_loop(benchmark::State& state, Draw draw)
{
    Window& win = window();
    if (!win.error.empty()) {
        state.SkipWithError(win.error.c_str());
        return;
    }
    SDL_Renderer* r = win.context.video()->renderer;
    for (auto _ : state) {
        SDL_SetRenderTarget(r, nullptr);
        draw(win, r);
        // SDL queues draw calls, so without the flush an iteration could end with its commands
        // still waiting and their cost would land elsewhere.
        SDL_FlushRenderer(r);
        text_texture_cache().end_frame();
    }
    // Presented once, after the timing, so that no wait for the display gets into a frame's time.
    SDL_RenderPresent(r);
}

void BM_LayoutOverlay(benchmark::State& state)
{
    overlay_loop(state,
                 [](Window& win, SDL_Renderer* r) { draw_layout_overlay(win.context, r, 1280, 720, 0, 0); });
}

void BM_BareOverlayCalls(benchmark::State& state)
{
    overlay_loop(state,
                 [](Window& win, SDL_Renderer* r) { bare_overlay(r, win.context.ui_layouts[0], 1280, 720); });
}

// Measures the middle of one long drag. The snapshot and the begin call happen once, before the
// timing, and each iteration is then a single update with the pointer held. Other editor settings
// stay at their defaults.
void BM_DragFrame(benchmark::State& state)
{
    UiLayout layout = bench_layout(kDragObjects);
    LayoutEditorState editor;
    // Picks 0, 40, up to 360. The stride times kDragSelected has to stay within kDragObjects.
    for (int i = 0; i < kDragSelected; ++i)
        editor.selection.push_back(i * 40);
    layout_editor_push_snapshot(editor, layout);
    layout_editor_begin(editor, layout, LayoutHit::Body, 0.0f, 0.0f);
    // Marks the pointer as held already, so the first update continues the drag like the later
    // ones.
    editor.pointer_was_down = true;
    LayoutEditorInput input;
    input.pointer_down = true;
    int frame = 0;
    for (auto _ : state) {
        // The pointer moves a pixel a frame from 0 to 199 and then jumps back, so every update has
        // a new position while the drag stays bounded.
        input.pointer_x = static_cast<float>(frame++ % 200);
        layout_editor_update(editor, layout, input, 0.0f, 0.0f, 1280.0f, 720.0f);
        benchmark::DoNotOptimize(layout.objects.data());
    }
}

void BM_LayoutCopy(benchmark::State& state)
{
    const UiLayout layout = bench_layout(kDragObjects);
    for (auto _ : state) {
        // The copy is made and destroyed inside the loop, so freeing it is timed too.
        UiLayout copy = layout;
        benchmark::DoNotOptimize(copy.objects.data());
    }
}

} // namespace

BENCHMARK(BM_LayoutOverlay)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
BENCHMARK(BM_BareOverlayCalls)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond)->Apply(qt_bench::repeated);
BENCHMARK(BM_LayoutCopy)->Unit(benchmark::kMicrosecond)->Apply(qt_bench::repeated);

BENCHMARK_MAIN();
