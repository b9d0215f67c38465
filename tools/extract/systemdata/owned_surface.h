#pragma once

#include <SDL3/SDL.h>

#include <memory>

namespace extract {

struct SurfaceDestroy {
    void operator()(SDL_Surface* surface) const { SDL_DestroySurface(surface); }
};

// An SDL surface freed when it goes out of scope, on every path.
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceDestroy>;

} // namespace extract
