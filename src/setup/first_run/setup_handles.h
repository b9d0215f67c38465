/*
 * Wraps raw SDL and SDL_ttf pointers in unique_ptr types, each with a deleter that calls the
 * matching SDL function. unique_ptr skips the deleter for null, so an empty handle needs no check.
 */
#pragma once

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_render.h>
#include <SDL3/SDL_video.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <memory>

// Owners of the setup window's SDL handles; each frees its handle once.
struct SetupWindowFree {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct SetupRendererFree {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
// SDL_DestroyRenderer also frees the renderer's textures, so texture handles must be reset before
// their renderer goes.
struct SetupTextureFree {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
// Must run before TTF_Quit, as a font can't outlive its library.
struct SetupFontFree {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct SetupSurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_DestroySurface(surface); }
};

using SetupWindowHandle = std::unique_ptr<SDL_Window, SetupWindowFree>;
using SetupRendererHandle = std::unique_ptr<SDL_Renderer, SetupRendererFree>;
using SetupTextureHandle = std::unique_ptr<SDL_Texture, SetupTextureFree>;
using SetupFontHandle = std::unique_ptr<TTF_Font, SetupFontFree>;
using SetupSurfaceHandle = std::unique_ptr<SDL_Surface, SetupSurfaceFree>;

struct SetupGamepadFree {
    void operator()(SDL_Gamepad* pad) const { SDL_CloseGamepad(pad); }
};
using SetupGamepadHandle = std::unique_ptr<SDL_Gamepad, SetupGamepadFree>;
