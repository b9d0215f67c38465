#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace extract {

struct GlyphMap;

// One two-byte code (lead byte high) as exactly one UTF-8 character of 2 to 4 bytes, from
// CP932 or else SHIFT_JIS; "" when neither gives one (half-width forms are refused too).
std::string sjis_code_to_utf8(std::uint16_t code);

// Shift-JIS text as UTF-8: two-byte codes from the font first, then the code converter,
// else "{sjis:xxxx}"; other high bytes as Latin-1. missing counts the two-byte units of
// the text (taken blindly from the start) that the font doesn't know.
std::string sjis_text_to_utf8(const GlyphMap& map, std::string_view text, int& missing);

} // namespace extract
