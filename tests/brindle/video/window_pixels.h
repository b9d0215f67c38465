#pragma once

#include <SDL3/SDL_render.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace brindle_test {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// An RGB picture, row by row.
struct WindowPixels {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Rgb& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// What the renderer's current target holds now (read before the present).
WindowPixels read_window_pixels(SDL_Renderer* renderer);
// The picture as a PNG, for looking at a failed comparison.
void save_png(const WindowPixels& picture, const std::filesystem::path& path);
// A PNG read back as RGB; empty when it cannot be read.
WindowPixels load_png(const std::filesystem::path& path);

} // namespace brindle_test
