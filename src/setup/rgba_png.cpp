#include "setup/rgba_png.h"

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

#include <climits>
#include <memory>

#include "setup/extract_write.h"

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_DestroySurface(surface); }
};

} // namespace

bool write_rgba_png(const std::string& path, int width, int height, const std::uint8_t* pixels)
{
    // The image writer would save a 0-pixel side as a PNG that no reader opens, and say true.
    if (width < 1 || height < 1) {
        SDL_SetError("a picture of %d x %d pixels can't be a PNG", width, height);
        return false;
    }
    if (!extract_path_is_plain(path)) {
        SDL_SetError("%s: a control byte in the file name", path.c_str());
        return false;
    }
    if (width > INT_MAX / 4) {
        SDL_SetError("a picture %d pixels wide is too wide", width);
        return false;
    }
    // The surface only borrows the pixels; the save reads them.
    const std::unique_ptr<SDL_Surface, SurfaceFree> surface(SDL_CreateSurfaceFrom(
        width, height, SDL_PIXELFORMAT_RGBA32, const_cast<std::uint8_t*>(pixels), width * 4));
    return surface != nullptr && IMG_SavePNG(surface.get(), path.c_str());
}
