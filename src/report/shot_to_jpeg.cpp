/*
 * Shrinks a picture file to a small JPEG and returns it as base64 text. The data goes from file
 * bytes to a decoded surface, a scaled surface, a JPEG stream in memory and then the text. A stage
 * that fails ends in an empty string, and the unique_ptr wrappers release whatever was already
 * made.
 */
#include "report/shot_to_jpeg.h"

#include <cstdint>
#include <memory>

#include <SDL3/SDL_iostream.h>
#include <SDL3/SDL_properties.h>
#include <SDL3/SDL_surface.h>
#include <SDL3_image/SDL_image.h>

#include "report/base64_encode.h"
#include "sexp/regular_file.h"

namespace {

constexpr int kShotWidthMax = 512;
constexpr int kShotQuality = 60;
// Far above any screenshot of ours; the bound only keeps a strange file from filling memory.
constexpr std::uint64_t kShotFileMax = 64ull * 1024 * 1024;

struct ShotSurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_DestroySurface(surface); }
};
struct ShotStreamClose {
    void operator()(SDL_IOStream* stream) const { SDL_CloseIO(stream); }
};
using ShotSurface = std::unique_ptr<SDL_Surface, ShotSurfaceFree>;
using ShotStream = std::unique_ptr<SDL_IOStream, ShotStreamClose>;

} // namespace

std::string shot_to_jpeg(const std::string& path)
{
    // Read as a regular file first: a FIFO put in the picture's place must not block the sender.
    std::string bytes;
    if (read_regular_file(path, kShotFileMax, bytes) != RegularFileResult::ok)
        return {};
    // The stream reads straight out of bytes without copying, so bytes must stay alive and
    // unchanged during the load. The true leaves closing the stream to the loader.
    ShotSurface loaded(IMG_Load_IO(SDL_IOFromConstMem(bytes.data(), bytes.size()), true));
    if (!loaded)
        return {};
    const int w = loaded->w;
    const int h = loaded->h;
    int target_w = w;
    int target_h = h;
    if (w > kShotWidthMax) {
        target_w = kShotWidthMax;
        // Keeps the proportions: 1920 by 1080 becomes 512 by 288. The product is taken in 64 bits
        // so that a tall picture can't overflow int.
        target_h = int(std::int64_t(h) * kShotWidthMax / w);
    }
    // A very flat picture rounds down to no rows: 2000 by 2 gives 2 * 512 / 2000 = 0.
    if (target_h < 1)
        target_h = 1;
    ShotSurface scaled(SDL_ScaleSurface(loaded.get(), target_w, target_h, SDL_SCALEMODE_LINEAR));
    loaded.reset();
    if (!scaled)
        return {};
    std::string jpeg;
    {
        ShotStream stream(SDL_IOFromDynamicMem());
        if (!stream)
            return {};
        // The false keeps the stream open after saving: its memory is copied out below and goes
        // away when the stream closes at the end of this block.
        if (IMG_SaveJPG_IO(scaled.get(), stream.get(), false, kShotQuality)) {
            const Sint64 size = SDL_GetIOSize(stream.get());
            const auto* memory = static_cast<const char*>(SDL_GetPointerProperty(
                SDL_GetIOProperties(stream.get()), SDL_PROP_IOSTREAM_DYNAMIC_MEMORY_POINTER, nullptr));
            if (memory != nullptr && size > 0)
                jpeg.assign(memory, std::size_t(size));
        }
    }
    return jpeg.empty() ? std::string() : base64_encode(jpeg);
}
