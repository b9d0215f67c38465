/*
 * Moves pictures between SDL surfaces and plain RGB arrays, so that tests can compare what was
 * drawn with a stored PNG. Reading the renderer and loading a file both end in one conversion,
 * which takes over the surface; saving goes the other way.
 */
#include "brindle/video/window_pixels.h"

#include <SDL3/SDL_surface.h>
#include <SDL3_image/SDL_image.h>

namespace brindle_test {

namespace {

// Takes the surface and gives it back as RGB rows.
WindowPixels surface_pixels(SDL_Surface* read)
{
    WindowPixels picture;
    // A failed read or load arrives as null and becomes an empty 0x0 picture, so callers have a
    // size to check.
    if (read == nullptr)
        return picture;
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which the indexing by
    // 4 * x below relies on.
    SDL_Surface* rgba = SDL_ConvertSurface(read, SDL_PIXELFORMAT_RGBA32);
    SDL_DestroySurface(read);
    if (rgba == nullptr)
        return picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by the pitch, which may be larger than 4 * width because of padding.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            picture.at(x, y) = {row[4 * x], row[4 * x + 1], row[4 * x + 2]};
    }
    SDL_DestroySurface(rgba);
    return picture;
}

} // namespace

WindowPixels read_window_pixels(SDL_Renderer* renderer)
{
    return surface_pixels(SDL_RenderReadPixels(renderer, nullptr));
}

WindowPixels load_png(const std::filesystem::path& path)
{
    return surface_pixels(IMG_Load(path.string().c_str()));
}

void save_png(const WindowPixels& picture, const std::filesystem::path& path)
{
    SDL_Surface* surface = SDL_CreateSurface(picture.width, picture.height, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return;
    for (int y = 0; y < picture.height; ++y) {
        auto* row =
            static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = picture.at(x, y);
            row[4 * x] = static_cast<std::uint8_t>(c.r);
            row[4 * x + 1] = static_cast<std::uint8_t>(c.g);
            row[4 * x + 2] = static_cast<std::uint8_t>(c.b);
            // The picture has no alpha, so the file is written fully opaque.
            row[4 * x + 3] = 255;
        }
    }
    IMG_SavePNG(surface, path.string().c_str());
    SDL_DestroySurface(surface);
}

} // namespace brindle_test
