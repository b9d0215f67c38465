#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct GlyphArt;

// The short upper-case name of a bound input as the bindings page shows it: "L SHIFT",
// "L CLICK", "LB"; "?" for a code that names no key, mouse button or pad button.
// Characters the font cannot draw are spelled out as words.
std::string key_name_text(const std::function<bool(char)>& drawable, std::int32_t code);
// The same against the options pages' glyph font.
std::string key_name_text(const GlyphArt& art, std::int32_t code);
