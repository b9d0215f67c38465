/*
 * Turns text into glyph codes one code point at a time, with line breaks handled before the map is
 * asked.
 */
#include "base/glyph_codes.h"

#include "base/utf8_code_point.h"

std::vector<std::int16_t> glyph_codes(const std::map<std::uint32_t, std::int32_t>& glyphs,
                                      std::string_view text)
{
    std::vector<int16_t> codes;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '\n') {
            ++pos;
            codes.push_back(kGlyphLineBreak);
            continue;
        }
        const uint32_t code_point = utf8_next_code_point(text, pos);
        const auto found = glyphs.find(code_point);
        // Keeps the low 16 bits, so a mapped 0xFFFF becomes -1, the end code trimmed below.
        codes.push_back(found == glyphs.end() ? int16_t(0) : int16_t(std::uint16_t(found->second)));
    }
    while (!codes.empty() && codes.back() == kGlyphEnd) {
        codes.pop_back();
    }
    return codes;
}
