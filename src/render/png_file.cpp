/*
 * Encodes a surface as PNG into a growing memory stream and passes the finished bytes to
 * write_file_whole, so a failed encode never reaches the disk.
 */
#include "render/png_file.h"

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_iostream.h>
#include <SDL3/SDL_properties.h>
#include <SDL3/SDL_surface.h>
#include <SDL3_image/SDL_image.h>

#include <string_view>

#include "base/whole_file_write.h"

bool png_file_write(SDL_Surface* picture, const std::string& path)
{
    SDL_IOStream* memory = SDL_IOFromDynamicMem();
    if (memory == nullptr)
        return false;
    bool saved = IMG_SavePNG_IO(picture, memory, false);
    if (saved) {
        const auto* bytes = static_cast<const char*>(SDL_GetPointerProperty(
            SDL_GetIOProperties(memory), SDL_PROP_IOSTREAM_DYNAMIC_MEMORY_POINTER, nullptr));
        // Saving leaves the stream at its end, so the position is the byte count.
        const Sint64 size = SDL_TellIO(memory);
        std::string error;
        saved = bytes != nullptr && size > 0 &&
                write_file_whole(path, std::string_view(bytes, std::size_t(size)), error);
        if (!saved)
            SDL_SetError("%s", error.empty() ? "capture: the picture did not encode" : error.c_str());
    }
    // Closed only after the write, because bytes points into the stream's own memory.
    SDL_CloseIO(memory);
    return saved;
}
