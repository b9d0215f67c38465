#include "render/renderer.h"

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_surface.h>
#include <SDL3_image/SDL_image.h>

bool renderer_start(Renderer& renderer, SDL_Window* window, std::string& error)
{
    // No device yet: the window stays as SDL made it.
    (void)renderer;
    (void)window;
    (void)error;
    return true;
}

void renderer_destroy(Renderer& renderer)
{
    (void)renderer;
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
    const bool saved = IMG_SavePNG(picture, capture_path.c_str());
    SDL_DestroySurface(picture);
    return saved;
}
