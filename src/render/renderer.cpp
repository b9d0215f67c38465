#include "render/renderer.h"

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_iostream.h>
#include <SDL3/SDL_properties.h>
#include <SDL3/SDL_surface.h>
#include <SDL3_image/SDL_image.h>

#include <string_view>

#include "base/whole_file_write.h"

namespace {

// Encodes the picture in memory and writes it whole like every other file of ours: parent
// folders made, its own temporary, renamed into place. False with the reason in SDL_GetError().
bool save_png(SDL_Surface* picture, const std::string& path)
{
    SDL_IOStream* memory = SDL_IOFromDynamicMem();
    if (memory == nullptr)
        return false;
    bool saved = IMG_SavePNG_IO(picture, memory, false);
    if (saved) {
        const auto* bytes = static_cast<const char*>(SDL_GetPointerProperty(
            SDL_GetIOProperties(memory), SDL_PROP_IOSTREAM_DYNAMIC_MEMORY_POINTER, nullptr));
        const Sint64 size = SDL_TellIO(memory);
        std::string error;
        saved = bytes != nullptr && size > 0 &&
                write_file_whole(path, std::string_view(bytes, std::size_t(size)), error);
        if (!saved)
            SDL_SetError("%s", error.empty() ? "capture: the picture did not encode" : error.c_str());
    }
    SDL_CloseIO(memory);
    return saved;
}

} // namespace

bool renderer_start(Renderer& renderer, SDL_Window* window, std::string& error)
{
    // No device yet: the window stays as SDL made it.
    (void)window;
    (void)error;
    renderer.running = true;
    return true;
}

void renderer_destroy(Renderer& renderer)
{
    renderer.running = false;
}

bool renderer_draw_frame(Renderer& renderer, const FrameDescription& frame, const RenderLists& lists,
                         const std::string& capture_path)
{
    renderer.lists = lists;
    if (capture_path.empty())
        return true;
    // Nothing is drawn yet, so a capture is the blank frame at the view's size.
    SDL_Surface* picture =
        SDL_CreateSurface(int(frame.view_width), int(frame.view_height), SDL_PIXELFORMAT_RGBA32);
    if (picture == nullptr)
        return false;
    SDL_FillSurfaceRect(picture, nullptr, SDL_MapSurfaceRGBA(picture, 0, 0, 0, 255));
    const bool saved = save_png(picture, capture_path);
    SDL_DestroySurface(picture);
    return saved;
}
