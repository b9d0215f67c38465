#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Ui;

// A byte string in the game font's full-width form, as UTF-8: a space as U+3000, "!" to
// "~" as U+FF01 to U+FF5E, a byte of 0x80 and above as its own code point, other bytes as
// they are.
std::string ascii_to_fullwidth(std::string_view text);
// A short printable ASCII text as the game font's glyph codes of its full-width form.
std::vector<std::int16_t> fullwidth_text_codes(const Ui& ui, std::string_view text);
