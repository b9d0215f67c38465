#pragma once

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_surface.h>

#include "brindle/pages/support/page_host.h"
#include "brindle/video/window_pixels.h"

namespace brindle_test {

// A PageHost whose video state draws with SDL's software renderer into a surface of the
// page view's size: no display needed. The renderer is the test's (owns_renderer false).
class SurfacePageHost : public PageHost {
protected:
    void SetUp() override;
    void TearDown() override;

    SDL_Renderer* renderer() { return renderer_; }
    // Opens DejaVu Sans, copied into the data folder's fonts folder, as the video's UI
    // font; false (the test skips) when the machine has no copy.
    bool use_font();
    // Clears to black, draws the pages and reads the picture back.
    WindowPixels draw(std::int32_t width = kViewSize, std::int32_t height = kViewSize);
    WindowPixels read() { return read_window_pixels(renderer_); }
    void clear();

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace brindle_test
