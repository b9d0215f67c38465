/*
 * Loads one PNG in stages: the file is read whole under a byte cap, its header is checked by hand,
 * SDL_image decodes it from memory, and the result is converted to RGBA and packed without row
 * padding. A stage that fails returns its own message, and out is assigned after the last of them.
 * The functions share no mutable state of their own.
 */
#include "cook/readers/load_picture.h"

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

#include <cstring>
#include <memory>

#include "sexp/regular_file.h"

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kPngHeaderBytes = 24; // signature, IHDR length and type, width, height

// PNG stores its integers most significant byte first: 00 00 01 00 reads as 256. The caller must
// make sure that at + 3 is inside bytes. The cast to unsigned char keeps a byte of 0x80 or more
// from being sign-extended over the others.
std::uint32_t big_endian_at(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// The picture's size from its PNG header, checked before anything is decoded: the decoder
// would allocate whatever the header asks. Empty when it is fit to decode, else why not.
std::string png_header_fault(const std::string& bytes)
{
    // The length test comes first because the comparisons and the two size reads below reach up to
    // byte 23.
    if (bytes.size() < kPngHeaderBytes ||
        std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        return "not a PNG file";
    }
    const std::uint32_t width = big_endian_at(bytes, 16);
    const std::uint32_t height = big_endian_at(bytes, 20);
    if (width == 0 || height == 0) {
        return "the picture has no pixels";
    }
    if (width > kPictureSideMax || height > kPictureSideMax) {
        return std::to_string(width) + " x " + std::to_string(height) + " pixels, larger than " +
               std::to_string(kPictureSideMax) + " x " + std::to_string(kPictureSideMax);
    }
    return {};
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_DestroySurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

bool load_picture(const std::string& path, CookImage& out, std::string& error)
{
    std::string bytes;
    const RegularFileResult read = read_regular_file(path, kPictureBytesMax, bytes);
    if (read != RegularFileResult::ok) {
        error = "can't load " + path + ": " +
                (read == RegularFileResult::not_regular ? std::string("not a regular file")
                 : read == RegularFileResult::too_large
                     ? "larger than " + std::to_string(kPictureBytesMax) + " bytes"
                     : std::string("can't open it"));
        return false;
    }
    const std::string fault = png_header_fault(bytes);
    if (!fault.empty()) {
        error = "can't load " + path + ": " + fault;
        return false;
    }
    SurfacePtr converted;
    {
        // The stream reads straight from bytes without copying, so bytes has to outlive it.
        SDL_IOStream* io = SDL_IOFromConstMem(bytes.data(), bytes.size());
        SurfacePtr loaded(io != nullptr ? IMG_LoadPNG_IO(io) : nullptr);
        if (io != nullptr) {
            // IMG_LoadPNG_IO leaves the stream open, so it is closed here whether or not the
            // decoding worked.
            SDL_CloseIO(io);
        }
        if (loaded) {
            // RGBA32 names the byte order in memory, R first, on either endianness.
            converted.reset(SDL_ConvertSurface(loaded.get(), SDL_PIXELFORMAT_RGBA32));
        }
    }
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
    for (int y = 0; y < h; ++y) {
        // Copied row by row because the surface's pitch may exceed width * 4; a picture 3 pixels
        // wide needs 12 bytes a row, whatever the pitch is.
        std::memcpy(&pixels[static_cast<std::size_t>(y) * row],
                    src + static_cast<std::size_t>(y) * static_cast<std::size_t>(converted->pitch), row);
    }
    out.width = w;
    out.height = h;
    out.pixels = std::move(pixels);
    return true;
}
