/*
 * Decodes an uncompressed TGA held in memory into an RGBA32 surface, top row first. The header,
 * the sides and the byte count are all checked before the surface is made, so the copy loop needs
 * no bounds checks of its own. A refusal returns an empty surface and leaves its reason in SDL's
 * error text, where the caller picks it up.
 */
#include "extract/systemdata/tga_reader.h"

#include "extract/systemdata/system_picture.h"

namespace extract {
namespace {

constexpr std::uint64_t kTgaHeaderBytes = 18;
constexpr std::uint8_t kTgaTrueColour = 2;
constexpr std::uint8_t kTgaTopRowFirst = 0x20;

OwnedSurface tga_refused()
{
    SDL_SetError("not an uncompressed true-colour TGA");
    return nullptr;
}

std::uint32_t tga_u16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8;
}

} // namespace

OwnedSurface read_tga_surface(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kTgaHeaderBytes || bytes[2] != kTgaTrueColour) {
        return tga_refused();
    }
    const std::uint32_t width = tga_u16(bytes, 12);
    const std::uint32_t height = tga_u16(bytes, 14);
    const std::uint32_t depth = bytes[16];
    if (depth != 24 && depth != 32) {
        return tga_refused();
    }
    if (width > kSystemPictureMostSide || height > kSystemPictureMostSide) {
        SDL_SetError("a TGA of %u x %u pixels", width, height);
        return nullptr;
    }
    // Pixels follow the image ID at once: no colour map is looked for.
    const std::uint64_t start = kTgaHeaderBytes + bytes[0];
    const std::uint64_t stride = std::uint64_t(width) * (depth / 8);
    // The last stored row must end inside the data: 100 x 50 at 24 bits needs 18 + ID length +
    // 15000 bytes. Extra bytes after the rows are ignored.
    if (bytes.size() < start + stride * height) {
        return tga_refused();
    }
    OwnedSurface surface(SDL_CreateSurface(int(width), int(height), SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return tga_refused();
    }
    const bool top_first = (bytes[17] & kTgaTopRowFirst) != 0;
    const std::size_t step = depth / 8;
    for (std::uint32_t y = 0; y < height; ++y) {
        // Without the top-first bit the rows are stored bottom up: at height 4, output row 0 takes
        // stored row 3.
        const std::uint32_t stored = top_first ? y : height - 1 - y;
        const std::uint8_t* in = bytes.data() + start + stride * stored;
        auto* out = static_cast<std::uint8_t*>(surface->pixels) + std::size_t(surface->pitch) * y;
        for (std::uint32_t x = 0; x < width; ++x, in += step, out += 4) {
            // Pixels are stored blue, green, red, so the first and third bytes swap places; 24-bit
            // pixels have no alpha and become opaque.
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = depth == 32 ? in[3] : 255;
        }
    }
    return surface;
}

} // namespace extract
