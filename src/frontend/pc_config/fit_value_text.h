#pragma once

#include <cstdint>
#include <string>

struct GlyphArt;

// Shortens a list of inputs ("W/UP/L CLICK") to a width: the last "/" part is cut off and
// "+" marks the cut, until it fits or no "/" is left; a text without "/" stays whole.
std::string fit_value_text(const GlyphArt& art, std::string text, std::int32_t max_width);
