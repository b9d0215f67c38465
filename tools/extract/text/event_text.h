#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct XbeImage;

namespace extract {

struct GlyphMap;

// The event-text colours 0xAARRGGBB, index 0 for code 0xFFF6 down to index 8 for 0xFFEE.
inline constexpr std::uint32_t event_text_colours[9] = {0xFF66EEEE, 0xFFEE9500, 0xFFEE88EE,
                                                        0xFF808080, 0xFF308080, 0xFF8E4500,
                                                        0xFF66EE33, 0xFFEEEE66, 0xFF256584};

// The codes of the string at the address, without its 0xFFFF end; empty when a code is
// unmapped or 8192 codes pass without the end.
std::vector<std::uint16_t> xbe_read_glyph_string(const XbeImage& xbe, std::uint32_t address);

// Glyphs as their characters, everything else as the brace markers the talk-script
// compiler reads back ({c:...}, {player}, {ctl:N}, ...), line breaks as newlines.
std::string decode_event_text(const GlyphMap& map, const std::vector<std::uint16_t>& codes);

// A decoded text as one plain line, for a comment after a command: full-width ASCII and the
// ideographic space become ASCII, newlines " / ".
std::string flatten_event_text(std::string_view text);

// name.number, as the script and text files name a text.
std::string make_text_id(std::string_view name, std::int32_t number);

} // namespace extract
