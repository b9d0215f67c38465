#include "extract/systemdata/system_picture.h"

#include <cstring>

#include "extract/systemdata/owned_surface.h"
#include "extract/systemdata/tga_reader.h"

namespace extract {

namespace {

std::uint32_t system_picture_u32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}

// The BMP loader sizes its picture from the header before it reads a row, so a damaged
// header would have it ask for gigabytes: the sides are bounded first, and an uncompressed
// picture's rows must be in the file. Data without the BMP mark is left to the loader, which
// refuses it before reading a size and says why.
bool system_bmp_fits(std::span<const std::uint8_t> bytes, std::string& error)
{
    constexpr std::size_t kInfoEnd = 34; // through the compression field of an info header
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        return true;
    if (bytes.size() < 26) {
        error = "not a BMP";
        return false;
    }
    const std::uint32_t header = system_picture_u32(bytes, 14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t depth = 0;
    std::uint32_t compression = 0;
    if (header == 12) {
        width = std::int64_t(bytes[18]) | std::int64_t(bytes[19]) << 8;
        height = std::int64_t(bytes[20]) | std::int64_t(bytes[21]) << 8;
        depth = std::uint32_t(bytes[24]) | std::uint32_t(bytes[25]) << 8;
    } else {
        if (bytes.size() < kInfoEnd) {
            error = "not a BMP";
            return false;
        }
        width = static_cast<std::int32_t>(system_picture_u32(bytes, 18));
        height = static_cast<std::int32_t>(system_picture_u32(bytes, 22));
        depth = std::uint32_t(bytes[28]) | std::uint32_t(bytes[29]) << 8;
        compression = system_picture_u32(bytes, 30);
    }
    // The loader refuses sides of none itself, with its own reason.
    if (width <= 0 || height == 0)
        return true;
    height = height < 0 ? -height : height;
    if (width > kSystemPictureMostSide || height > kSystemPictureMostSide) {
        error = "a BMP of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return false;
    }
    // Uncompressed (or bit-field) rows are padded to four bytes.
    const std::uint64_t row = (std::uint64_t(width) * depth + 31) / 32 * 4;
    if ((compression == 0 || compression == 3) && row * std::uint64_t(height) > bytes.size()) {
        error = "a BMP cut short of its rows";
        return false;
    }
    return true;
}

} // namespace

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
    } else if (!system_bmp_fits(bytes, error)) {
        return false;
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
