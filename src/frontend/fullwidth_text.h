#pragma once

#include <string>
#include <string_view>

// A byte string in the game font's full-width form, as UTF-8: a space as U+3000, "!" to
// "~" as U+FF01 to U+FF5E, a byte of 0x80 and above as its own code point, other bytes as
// they are.
std::string ascii_to_fullwidth(std::string_view text);
