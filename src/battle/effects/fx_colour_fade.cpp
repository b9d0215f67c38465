/*
 * Scales a packed colour's channels one by one.
 */
#include "battle/effects/fx_colour_fade.h"

#include <cmath>

#include "battle/effects/fx_state.h"

std::uint32_t fx_colour_fade(const FxState& fx, std::uint32_t colour)
{
    float f = fx.lamp_fade;
    if (f >= 1.0f)
        return colour;
    if (!(f > 0.0f))
        f = 0.0f; // below 0, or no number at all
    std::uint32_t out = colour & 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const float c = float((colour >> shift) & 0xFFu);
        // 255 at fade 0.5 gives 128. With f below 1 the result stays within 255, so no channel
        // spills into the next.
        out |= std::uint32_t(std::trunc(c * f + 0.5f)) << shift;
    }
    return out;
}
