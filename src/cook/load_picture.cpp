/*
 * Decodes a picture with SDL_image, converts it to RGBA bytes and copies the rows, tightly packed,
 * into out, which is written only after the last check has passed.
 */
#include "cook/load_picture.h"

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

#include <cstring>
#include <memory>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_DestroySurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

bool load_picture(const std::string& path, CookImage& out, std::string& error)
{
    SurfacePtr converted;
    {
        SurfacePtr loaded(IMG_Load(path.c_str()));
        if (loaded) {
            converted.reset(SDL_ConvertSurface(loaded.get(), SDL_PIXELFORMAT_RGBA32));
        }
    }
    // Either failure, loading or converting, leaves converted empty, so one test reports both.
    if (!converted) {
        error = "can't load " + path + ": " + SDL_GetError();
        return false;
    }
    const int w = converted->w;
    const int h = converted->h;
    // A level is at least one block, so a picture without pixels has nothing to fill it.
    if (w <= 0 || h <= 0) {
        error = "can't load " + path + ": the picture has no pixels";
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(h));
    const auto* src = static_cast<const std::uint8_t*>(converted->pixels);
    // A surface row may be padded: pitch is its length in bytes, so 3-pixel rows of 12 bytes may
    // start 16 bytes apart. One copy of the whole block would then take padding for pixels.
    for (int y = 0; y < h; ++y) {
        std::memcpy(&pixels[static_cast<std::size_t>(y) * row],
                    src + static_cast<std::size_t>(y) * static_cast<std::size_t>(converted->pitch), row);
    }
    out.width = w;
    out.height = h;
    out.pixels = std::move(pixels);
    return true;
}
