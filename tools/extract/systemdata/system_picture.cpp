#include "extract/systemdata/system_picture.h"

#include <cstring>

#include "extract/systemdata/owned_surface.h"
#include "extract/systemdata/tga_reader.h"

namespace extract {

bool is_tga_name(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    return dot != std::string_view::npos && name.substr(dot) == ".tga";
}

bool convert_system_picture(std::string_view name, std::span<const std::uint8_t> bytes,
                            SystemPicture& picture, std::string& error)
{
    // SDL's text is the reason, so none may be left from an earlier file.
    SDL_ClearError();
    OwnedSurface loaded;
    if (is_tga_name(name)) {
        loaded = read_tga_surface(bytes);
    } else {
        // The stream is closed by the load, whatever it finds.
        loaded.reset(SDL_LoadBMP_IO(SDL_IOFromConstMem(bytes.data(), bytes.size()), true));
    }
    const OwnedSurface converted(loaded ? SDL_ConvertSurface(loaded.get(), SDL_PIXELFORMAT_RGBA32) : nullptr);
    if (!converted || (SDL_MUSTLOCK(converted.get()) && !SDL_LockSurface(converted.get()))) {
        error = SDL_GetError();
        if (error.empty()) {
            // The BMP loader stops at a cut-off file without a word.
            error = "not a readable BMP";
        }
        return false;
    }
    const std::size_t row_bytes = std::size_t(converted->w) * 4;
    std::vector<std::uint8_t> rgba(row_bytes * std::size_t(converted->h));
    const auto* rows = static_cast<const std::uint8_t*>(converted->pixels);
    for (std::size_t y = 0; row_bytes > 0 && y < std::size_t(converted->h); ++y) {
        std::memcpy(rgba.data() + row_bytes * y, rows + std::size_t(converted->pitch) * y, row_bytes);
    }
    if (SDL_MUSTLOCK(converted.get())) {
        SDL_UnlockSurface(converted.get());
    }
    picture.width = converted->w;
    picture.height = converted->h;
    picture.rgba = std::move(rgba);
    return true;
}

} // namespace extract
