// One frame of a framework page of 11 widgets with texts, updated and drawn with SDL's
// software renderer into a surface (no display): the page machinery's frame, beside a
// bare loop that fills the same rectangles and draws the same texts through draw_text,
// and the page again with a 2,000-character help text wrapped into one widget. Needs
// DejaVu Sans; read the "min" rows.

#include <benchmark/benchmark.h>

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_surface.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "bench_repeat.h"
#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/page_desc.h"
#include "brindle/core/page_stack.h"
#include "brindle/layouts/framework_layouts.h"
#include "brindle/pages/page_draw.h"
#include "brindle/pages/page_view.h"
#include "brindle/pages/update_pages.h"
#include "brindle/pages/widget_placement.h"
#include "brindle/video/draw_2d.h"
#include "brindle/video/text_texture_cache.h"
#include "brindle/video/ui_font.h"
#include "brindle/video/video_state.h"

namespace {

// Times whole frames of one page with eleven widgets against a bare loop over the same rectangles.
// The first call of pages_bench starts the framework, fills the shared bench_widgets and
// bench_texts, registers the page and updates it once; the benchmarks then reuse that one
// instance. The page's widgets come from bench_build, and both sides draw into the same software
// surface. If the setup fails, its error text makes each benchmark skip.
constexpr int kSide = 1000;
constexpr std::uint32_t kBenchPage = 0x7100;
constexpr const char* kBenchFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<Widget> bench_widgets;
std::vector<std::string> bench_texts;
std::string bench_help;

// Hands out a pointer into bench_widgets, so a change to a widget shows in the next view without
// registering the page again. The vector must not grow while a view is in use.
PageView bench_build(const PageContext&)
{
    PageView view;
    view.widgets = bench_widgets.data();
    view.widget_count = bench_widgets.size();
    view.default_focus = 2;
    return view;
}

// The framework with the page on its stack, drawing into a software surface.
struct PagesBench {
    std::filesystem::path dir;
    BrindleHandle handle;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Empty when the setup succeeded. bench_widgets is filled only after the last check that sets
    // it, so test it before indexing a widget.
    std::string error;

    PagesBench()
    {
        dir =
            std::filesystem::temp_directory_path() / ("quarrytide_pages_bench_" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::create_directories(dir / "assets" / "fonts", ec);
        std::filesystem::copy_file(kBenchFont, dir / "assets" / "fonts" / "Ui.ttf", ec);
        brindle_create(&handle);
        BrindleStartConfig config;
        config.data_dir = (dir / "data").string();
        config.assets_dir = (dir / "assets").string();
        if (!brindle_start(&handle, config)) {
            error = "no start";
            return;
        }
        surface = SDL_CreateSurface(kSide, kSide, SDL_PIXELFORMAT_RGBA32);
        renderer = surface == nullptr ? nullptr : SDL_CreateSoftwareRenderer(surface);
        if (renderer == nullptr) {
            error = "no software renderer";
            return;
        }
        BrindleContext& ctx = brindle_context(&handle);
        auto video = std::make_unique<VideoState>();
        video->renderer = renderer;
        // The destructor destroys the renderer itself, so the video state must not do it too.
        video->owns_renderer = false;
        video->owns_window = false;
        ctx.video_state = std::move(video);
        load_ui_fonts(*ctx.video(), (dir / "assets" / "fonts").string());
        if (ctx.video()->ui_font == nullptr || load_ui_font() == nullptr) {
            error = "no font";
            return;
        }
        // All texts are stored before the loop below takes their c_str pointers: a growing vector
        // moves its strings, and short ones keep their characters inside the object, so earlier
        // pointers would dangle.
        for (int i = 0; i < 11; ++i)
            bench_texts.push_back("Entry number " + std::to_string(i));
        for (int i = 0; i < 11; ++i) {
            Widget w;
            w.id = static_cast<std::uint32_t>(i + 1);
            w.kind = i == 0 ? kWidgetLabel : kWidgetButton;
            w.layout_slot = static_cast<std::uint32_t>(900 + i);
            w.label = bench_texts[static_cast<std::size_t>(i)].c_str();
            w.secondary_text = i == 0 ? nullptr : "Help";
            // The label has id 1 and is left out of the upward chain: the first button, id 2, has
            // no nav_up, and id 11 has no nav_down.
            if (i > 1)
                w.nav_up = w.id - 1;
            if (i < 10)
                w.nav_down = w.id + 1;
            bench_widgets.push_back(w);
        }
        UiLayout layout = make_ui_layout(77, "bench", kSide, kSide);
        // Slot 900 + i matches the layout_slot of widget i, as 77 matches the page's layout_id.
        // Rows are 0.085 apart and 0.08 high, so they don't overlap, and the last runs from 0.87
        // to 0.95.
        for (int i = 0; i < 11; ++i)
            layout_put_object(layout, 900 + i, "row", 0.1f, 0.02f + 0.085f * static_cast<float>(i), 0.6f,
                              0.08f);
        ctx.ui_layouts.push_back(layout);
        PageDesc desc;
        desc.id = kBenchPage;
        desc.layout_id = 77;
        desc.build = bench_build;
        register_page(ctx.pages, desc);
        push_page(ctx.pages, kBenchPage);
        // BM_BareRectanglesAndTexts runs no update of its own and indexes page_ui.rects by widget,
        // so the page is updated once here.
        update_pages(ctx, kSide, kSide, 0.0f);
    }
    // Undoes the setup from the users down to what they use: cached textures, video state,
    // renderer, then the surface it draws into. The null checks cover a constructor that returned
    // early.
    ~PagesBench()
    {
        if (renderer != nullptr) {
            BrindleContext& ctx = brindle_context(&handle);
            text_texture_cache().forget_renderer(renderer);
            ctx.video_state.reset();
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr)
            SDL_DestroySurface(surface);
        brindle_shutdown(&handle);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    BrindleContext& ctx() { return brindle_context(&handle); }
};

PagesBench& pages_bench()
{
    static PagesBench bench;
    return bench;
}

void bench_page_frame(benchmark::State& state, bool long_help)
{
    PagesBench& b = pages_bench();
    if (!b.error.empty()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    // Built once, to exactly 2,000 characters (290 words), and left unchanged afterwards because
    // the widget keeps a pointer into it.
    if (bench_help.empty())
        for (int i = 0; bench_help.size() < 2000; ++i)
            bench_help += "word" + std::to_string(i % 97) + " ";
    // Both fields are set on each call, since the widgets are shared and a long run would
    // otherwise leave its text to a later short one.
    bench_widgets[5].secondary_text = long_help ? bench_help.c_str() : "Help";
    bench_widgets[5].text_wrapped = long_help ? 1 : 0;
    for (auto _ : state) {
        update_pages(b.ctx(), kSide, kSide, 1.0f / 60.0f);
        draw_pages(b.ctx(), b.renderer, kSide, kSide);
        // The renderer queues its commands: both loops run theirs within the frame.
        SDL_FlushRenderer(b.renderer);
        text_texture_cache().end_frame();
    }
}

void BM_PagesUpdateAndDraw(benchmark::State& state)
{
    bench_page_frame(state, false);
}

void BM_PagesUpdateAndDrawLongHelp(benchmark::State& state)
{
    bench_page_frame(state, true);
}

void BM_BareRectanglesAndTexts(benchmark::State& state)
{
    PagesBench& b = pages_bench();
    if (!b.error.empty()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    // Copied before the timed loop, so reaching the context is not part of the bare frame's time.
    const std::vector<UiLayoutRect> rects = b.ctx().page_ui.rects;
    for (auto _ : state) {
        for (std::size_t i = 0; i < bench_widgets.size(); ++i) {
            const UiLayoutRect& r = rects[i];
            fill_rect_outlined(b.renderer, {r.x, r.y, r.w, r.h}, 0xFF201818u, 0xFFE6DCDCu);
            draw_text(b.renderer, bench_texts[i], static_cast<int>(r.x) + 16, static_cast<int>(r.y) + 6,
                      0xFFE6DCDCu);
            draw_text(b.renderer, "Help", static_cast<int>(r.x) + 16, static_cast<int>(r.y) + 28,
                      0xFFAAA0A0u);
        }
        // The renderer queues its commands: both loops run theirs within the frame.
        SDL_FlushRenderer(b.renderer);
        text_texture_cache().end_frame();
    }
}

BENCHMARK(BM_PagesUpdateAndDraw)->Apply(qt_bench::repeated);
BENCHMARK(BM_BareRectanglesAndTexts)->Apply(qt_bench::repeated);
BENCHMARK(BM_PagesUpdateAndDrawLongHelp)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
