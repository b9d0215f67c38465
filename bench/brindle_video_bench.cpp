// Frame time of a framework page of 100 texts and 200 sprites drawn into the render
// target, composited and presented: the first frame (every text rendered and
// uploaded), the steady state (texts kept between frames), a page whose every text
// changes each frame, and beside them the same page rendering and uploading every text
// on every frame without keeping any. Needs a display (DISPLAY)
// and a system font; read the "min" rows.

#include <benchmark/benchmark.h>

#include <SDL3/SDL_init.h>
#include <SDL3/SDL_surface.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench_repeat.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/video/draw_2d.h"
#include "brindle/video/frame_end.h"
#include "brindle/video/sprite_cache.h"
#include "brindle/video/text_texture_cache.h"
#include "brindle/video/video_lifecycle.h"
#include "brindle/video/video_state.h"

namespace {

// Draws one fixed page in four benchmarks that differ just in what happens to its texts. The first
// benchmark to call page() opens the window, loads the sprites and fills the texts; all four then
// share that Page until the program exits. Each passes ready() before its loop, because draw_page
// uses the video state and the font without checking them. The text cache and the strings in Page
// carry over from one benchmark to the next, so the cached cases first set up the state they
// measure: by dropping the cache, filling it or changing the strings.
constexpr int kTexts = 100;
constexpr int kSprites = 200;
constexpr int kSpriteImages = 8;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One framework window for the whole run, with its fonts and sprites.
struct Page {
    std::filesystem::path dir;
    BrindleContext context;
    std::vector<std::string> texts;
    // Empty once the constructor has run to its end; otherwise the reason that ready() reports.
    std::string error;

    Page()
    {
        dir =
            std::filesystem::temp_directory_path() / ("quarrytide_video_bench_" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::create_directories(dir / "assets" / "fonts", ec);
        // Errors go to ec instead of being thrown; a font that doesn't load ends in the ui_font
        // check below.
        std::filesystem::copy_file(kFont, dir / "assets" / "fonts" / "Ui.ttf", ec);
        BrindleStartConfig config;
        config.data_dir = (dir / "data").string();
        config.assets_dir = (dir / "assets").string();
        config.manage_window_mode = false;
        configure_project_paths(config);
        context.config = config;
        // Returning early still completes the object, so the destructor runs at exit and removes
        // dir even without a window.
        if (!create_own_window(context)) {
            error = "no window";
            return;
        }
        if (context.video()->ui_font == nullptr) {
            error = "no font";
            return;
        }
        std::vector<SpriteDefinition> store;
        for (int i = 0; i < kSpriteImages; ++i) {
            SDL_Surface* surface = SDL_CreateSurface(32, 32, SDL_PIXELFORMAT_RGBA32);
            // Red steps by 30 to give each image its own colour; the last, i = 7, has 210, still
            // within a byte.
            SDL_FillSurfaceRect(surface, nullptr, SDL_MapSurfaceRGBA(surface, 30 * i, 100, 200, 255));
            const std::string path = (dir / ("s" + std::to_string(i) + ".bmp")).string();
            SDL_SaveBMP(surface, path.c_str());
            SDL_DestroySurface(surface);
            store.push_back(sprite_from_image("s" + std::to_string(i), path));
        }
        context.load_sprites(store);
        context.reload_textures();
        for (int i = 0; i < kTexts; ++i)
            texts.push_back("Setting row " + std::to_string(i) + ": value " + std::to_string(i * 7));
    }
    ~Page()
    {
        // The video goes first, while SDL is still running.
        destroy_video(context);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        SDL_Quit();
    }
};

Page& page()
{
    // Built on the first call, which each benchmark makes before its loop, so the setup isn't
    // timed.
    static Page instance;
    return instance;
}

// What drawing a text cost before texts were kept: render, upload, draw, destroy.
void draw_text_uncached(TTF_Font* font, SDL_Renderer* renderer, const std::string& text, int x, int y)
{
    SDL_Surface* surface = TTF_RenderText_Blended(font, text.c_str(), 0, {255, 255, 255, 255});
    if (surface == nullptr)
        return;
    // The texture gets its own copy of the pixels, so the surface can go at once.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_DestroySurface(surface);
    if (texture == nullptr)
        return;
    const SDL_FRect rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(texture->w),
                         static_cast<float>(texture->h)};
    SDL_RenderTexture(renderer, texture, nullptr, &rect);
    SDL_DestroyTexture(texture);
}

void draw_page(Page& p, bool keep_texts)
{
    VideoState& video = *p.context.video();
    SDL_Renderer* r = video.renderer;
    SDL_SetRenderTarget(r, video.target);
    SDL_SetRenderDrawColor(r, 20, 30, 40, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < kSprites; ++i) {
        // 25 sprites to a row, 40 pixels apart: i = 199 lands at x = 960, y = 280. The images take
        // turns, so neighbouring draws use different textures.
        const SDL_FRect rect{static_cast<float>(40 * (i % 25)), static_cast<float>(40 * (i / 25)), 32, 32};
        SDL_RenderTexture(r, cached_texture(video, i % kSpriteImages), nullptr, &rect);
    }
    for (int i = 0; i < kTexts; ++i) {
        // Columns of 34 rows: i = 99 is column 2, row 31, at x = 860, y = 661.
        const int x = 20 + 420 * (i / 34);
        const int y = 10 + 21 * (i % 34);
        if (keep_texts)
            draw_text_texture(video.ui_font, r, p.texts[static_cast<std::size_t>(i)], x, y, 0xFFFFFFFFu);
        else
            draw_text_uncached(video.ui_font, r, p.texts[static_cast<std::size_t>(i)], x, y);
    }
    finish_framework_frame(p.context);
}

bool ready(benchmark::State& state, Page& p)
{
    if (p.error.empty())
        return true;
    state.SkipWithError(p.error.c_str());
    return false;
}

void BM_PageFirstFrame(benchmark::State& state)
{
    Page& p = page();
    if (!ready(state, p))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // Dropping the kept textures is untimed; the draw after it has to render and upload the
        // texts again.
        text_texture_cache().forget_renderer(p.context.video()->renderer);
        state.ResumeTiming();
        draw_page(p, true);
    }
}

void BM_PageTextsChangingEveryFrame(benchmark::State& state)
{
    Page& p = page();
    if (!ready(state, p))
        return;
    int round = 0;
    for (auto _ : state) {
        ++round;
        // Building the strings is timed too. All rows show the round, so row 5 reads "value 1",
        // then "value 2"; the strings stay changed in the shared page afterwards.
        for (int i = 0; i < kTexts; ++i)
            p.texts[static_cast<std::size_t>(i)] =
                "Setting row " + std::to_string(i) + ": value " + std::to_string(round);
        draw_page(p, true);
    }
}

void BM_PageSteadyState(benchmark::State& state)
{
    Page& p = page();
    if (!ready(state, p))
        return;
    // One untimed draw fills the text cache, so the loop doesn't pay for the first frame.
    draw_page(p, true);
    for (auto _ : state)
        draw_page(p, true);
}

void BM_PageTextsRenderedEveryFrame(benchmark::State& state)
{
    Page& p = page();
    if (!ready(state, p))
        return;
    for (auto _ : state)
        draw_page(p, false);
}

BENCHMARK(BM_PageFirstFrame)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
BENCHMARK(BM_PageTextsChangingEveryFrame)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
BENCHMARK(BM_PageSteadyState)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
BENCHMARK(BM_PageTextsRenderedEveryFrame)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
