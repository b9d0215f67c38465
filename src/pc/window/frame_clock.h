#pragma once

#include <cstdint>

#include <SDL3/SDL_timer.h>

// The clock a frame loop runs on: a reading in nanoseconds since some fixed start, never
// going back, and a wait of so many nanoseconds on that same clock. Tests put their own
// here, whose wait moves their reading instead of sleeping.
struct FrameClock {
    std::uint64_t (*now)() = SDL_GetTicksNS;
    void (*wait)(std::uint64_t ns) = SDL_DelayPrecise;
};
