#pragma once

#include <cstdint>

// One random stream of the effects: a 32-bit linear congruential state of its own, so the
// effects never move the simulation's random index. 1 is every stream's state at creation.
struct FxRandom {
    std::uint32_t state = 1;

    friend bool operator==(const FxRandom&, const FxRandom&) = default;
};

// The next draw, 0 to 32767.
std::int32_t fx_rand(FxRandom& stream);
// One draw scaled into [lo, hi]; hi below lo still takes one draw.
float fx_rand_between(FxRandom& stream, float lo, float hi);
// One draw scaled into [0, x): 32767 gives x * 0.999969482421875.
float fx_rand_float(FxRandom& stream, float x);
