#pragma once

#include <cstdint>

struct FxState;

// The colour with red, green and blue scaled by the state's lamp fade (rounded, the alpha
// kept); unchanged for a fade of 1 or more, black for one of 0 or less.
std::uint32_t fx_colour_fade(const FxState& fx, std::uint32_t colour);
