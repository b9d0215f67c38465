/*
 * Draws into a memory surface through SDL's software renderer, so a test can read back the exact
 * pixels.
 */
#include "setup_test_canvas.h"

#include <cstdlib>

std::string setup_test_font_dir()
{
    const char* base = SDL_GetBasePath();
    return std::string(base != nullptr ? base : "") + "assets/fonts";
}

bool setup_colour_near(SDL_Color seen, int r, int g, int b, int tolerance)
{
    return std::abs(seen.r - r) <= tolerance && std::abs(seen.g - g) <= tolerance &&
           std::abs(seen.b - b) <= tolerance;
}

SetupTestCanvas::SetupTestCanvas(int width, int height, bool fonts)
{
    surface_ = SDL_CreateSurface(width, height, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    SDL_SetRenderLogicalPresentation(renderer_, 1280, 960, SDL_LOGICAL_PRESENTATION_LETTERBOX);
    canvas_.renderer = renderer_;
    if (fonts)
        fonts_open_ = open_setup_font(canvas_, renderer_, setup_test_font_dir(), error_);
}

SetupTestCanvas::~SetupTestCanvas()
{
    // The order matters: the canvas is closed while its renderer still exists, and the renderer
    // goes before the surface it draws into.
    close_setup_canvas(canvas_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroySurface(surface_);
}

SDL_Color SetupTestCanvas::pixel(int x, int y)
{
    // SDL queues draw commands, so without the flush the surface could still lack the latest
    // drawing.
    SDL_FlushRenderer(renderer_);
    SDL_Color colour{};
    SDL_ReadSurfacePixel(surface_, x, y, &colour.r, &colour.g, &colour.b, &colour.a);
    return colour;
}
