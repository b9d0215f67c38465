#pragma once

#include <SDL3/SDL.h>

#include <cstdint>
#include <string>

#include "setup/first_run/setup_canvas.h"

// A software renderer on a memory surface with the setup's logical presentation, and the
// setup fonts from beside the test program.
class SetupTestCanvas {
public:
    explicit SetupTestCanvas(int width = 1280, int height = 960, bool fonts = true);
    ~SetupTestCanvas();
    SetupTestCanvas(const SetupTestCanvas&) = delete;
    SetupTestCanvas& operator=(const SetupTestCanvas&) = delete;

    SetupCanvas& canvas() { return canvas_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool fonts_open() const { return fonts_open_; }
    const std::string& error() const { return error_; }
    // The pixel at (x, y) of the surface after the drawing so far, as r, g, b, a bytes.
    SDL_Color pixel(int x, int y);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SetupCanvas canvas_;
    bool fonts_open_ = false;
    std::string error_;
};

// The font folder beside the test program.
std::string setup_test_font_dir();
// Whether two colours differ by at most tolerance in every byte.
bool setup_colour_near(SDL_Color seen, int r, int g, int b, int tolerance = 3);
