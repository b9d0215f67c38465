/*
 * Scales draws from a stream the caller owns; one call takes one draw.
 */
#include "battle/effects/fx_random.h"

#include <algorithm>

#include "base/own_random.h"

namespace {

// The float nearest 1/32767, so the top draw reaches hi exactly.
constexpr float kFxRandUnit = 3.0518509e-05f;
constexpr float kFxRandBelowOne = 0x1p-15f;

} // namespace

std::int32_t fx_rand(FxRandom& stream)
{
    return own_random_next(stream.state);
}

float fx_rand_between(FxRandom& stream, float lo, float hi)
{
    const float r = float(fx_rand(stream));
    const float f = r * kFxRandUnit * (hi - lo) + lo;
    // Rounding can carry f past hi. With hi below lo, as in 2 to 1, draw 0 gives 2 and returns 1.
    if (f > hi)
        return hi;
    return std::max(lo, f);
}

float fx_rand_float(FxRandom& stream, float x)
{
    return float(fx_rand(stream)) * kFxRandBelowOne * x;
}
