/*
 * Gives the page host a video state that draws into memory, so a test can draw pages and check the
 * pixels. The surface comes first, then a renderer on it, which is lent to the video state;
 * TearDown lets go of them in the reverse order. draw() clears before it draws, so a picture holds
 * nothing of the one before.
 */
#include "brindle/pages/support/surface_page_host.h"

#include <filesystem>

#include "brindle/api/brindle.h"
#include "brindle/video/text_texture_cache.h"
#include "brindle/video/ui_font.h"
#include "brindle/video/video_lifecycle.h"
#include "brindle/video/video_state.h"

namespace brindle_test {

void SurfacePageHost::SetUp()
{
    PageHost::SetUp();
    surface_ = SDL_CreateSurface(kViewSize, kViewSize, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    auto video = std::make_unique<VideoState>();
    video->renderer = renderer_;
    // With both flags false the video state leaves the renderer to TearDown, which would otherwise
    // destroy it a second time.
    video->owns_renderer = false;
    video->owns_window = false;
    ctx().video_state = std::move(video);
}

void SurfacePageHost::TearDown()
{
    // TearDown also runs after a failed assertion in SetUp, so the later pieces may be absent.
    if (ctx().video() != nullptr)
        destroy_video(ctx());
    // Cached textures belong to the renderer and go with it, so the cache must drop them before it
    // is destroyed.
    text_texture_cache().forget_renderer(renderer_);
    // The renderer draws into the surface and has to go before it.
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr)
        SDL_DestroySurface(surface_);
    PageHost::TearDown();
}

bool SurfacePageHost::use_font()
{
    const std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(font))
        return false;
    const std::filesystem::path folder = data() / "fonts";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(font, folder / "DejaVuSans.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    load_ui_fonts(*ctx().video(), folder.string());
    // Also false when the copy is there but no font could be opened from it.
    return ctx().video()->ui_font != nullptr;
}

void SurfacePageHost::clear()
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // A clip rectangle left by an earlier draw would cut off the pages drawn next.
    SDL_SetRenderClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
}

WindowPixels SurfacePageHost::draw(std::int32_t width, std::int32_t height)
{
    clear();
    brindle_draw_pages(handle(), renderer_, width, height);
    return read();
}

} // namespace brindle_test
