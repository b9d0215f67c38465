/*
 * Turns Shift-JIS bytes into UTF-8, trying the font's glyph map before the general converter.
 * sjis_text_to_utf8 walks the text twice: the first pass, in fixed steps of two, only counts units
 * the map lacks; the second looks for lead bytes and builds the output. sjis_code_to_utf8 is its
 * fallback for codes the map can't give.
 */
#include "extract/text/sjis_text.h"

#include <cstdio>

#include <SDL3/SDL_stdinc.h>

#include "extract/text/glyph_map.h"
#include "extract/text/iconv_utf8.h"

namespace extract {

namespace {

bool sjis_text_is_lead(std::uint8_t byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Meant for bytes from 0x80 up, which take two bytes in UTF-8: 0xE9 becomes C3 A9.
void sjis_text_append_latin1(std::string& out, std::uint8_t byte)
{
    out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
    out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
}

// One character of 2 to 4 bytes, judged by its first byte; the half-width forms
// U+FF61 to U+FFBF (EF BD A1..BF, EF BE 80..BF) are not kept.
bool sjis_text_keeps(const std::string& c)
{
    // The size must match what the first byte announces, so a result of two characters is refused:
    // 0x4142 converts to "AB", whose first byte is below 0xC0.
    if (c.empty())
        return false;
    const auto b0 = static_cast<std::uint8_t>(c[0]);
    if (b0 >= 0xF0)
        return c.size() == 4;
    if (b0 >= 0xE0) {
        if (c.size() != 3)
            return false;
        const auto b1 = static_cast<std::uint8_t>(c[1]);
        const auto b2 = static_cast<std::uint8_t>(c[2]);
        const bool half_width = b0 == 0xEF && ((b1 == 0xBD && b2 >= 0xA1) || b1 == 0xBE);
        return !half_width;
    }
    if (b0 >= 0xC0)
        return c.size() == 2;
    return false;
}

} // namespace

std::string sjis_code_to_utf8(std::uint16_t code)
{
    // The closing 0 is converted along with the code. A code below 0x0100 starts with a NUL, so
    // its candidate is empty and refused.
    const char input[3] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF), 0};
    char* block = iconv_to_utf8_sdl("CP932", input, sizeof input);
    if (!block)
        block = iconv_to_utf8_sdl("SHIFT_JIS", input, sizeof input);
    if (!block)
        return {};
    std::string candidate(block); // up to the first NUL
    SDL_free(block);
    return sjis_text_keeps(candidate) ? candidate : std::string();
}

std::string sjis_text_to_utf8(const GlyphMap& map, std::string_view text, int& missing)
{
    missing = 0;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto hi = static_cast<std::uint8_t>(text[i]);
        // An odd last byte is paired with 0 for the count.
        const std::uint8_t lo = i + 1 < text.size() ? static_cast<std::uint8_t>(text[i + 1]) : 0;
        if (!map.by_sjis.contains(static_cast<std::uint16_t>(hi << 8 | lo)))
            ++missing;
    }

    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (sjis_text_is_lead(byte) && i + 1 < text.size()) {
            const auto code = static_cast<std::uint16_t>(byte << 8 | static_cast<std::uint8_t>(text[i + 1]));
            const auto found = map.by_sjis.find(code);
            // A known code with a negative or too large glyph number goes to the converter, yet
            // was not counted as missing.
            if (found != map.by_sjis.end() && found->second >= 0 &&
                static_cast<std::size_t>(found->second) < map.glyphs.size()) {
                out += map.glyphs[static_cast<std::size_t>(found->second)].text;
            } else if (std::string c = sjis_code_to_utf8(code); !c.empty()) {
                out += c;
            } else {
                char marker[16];
                std::snprintf(marker, sizeof marker, "{sjis:%04x}", code);
                out += marker;
            }
            i += 2;
        } else if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
            ++i;
        } else {
            // A lead byte that ends the text lands here too, as do 0x80, 0xA0 to 0xDF and 0xFD to
            // 0xFF.
            sjis_text_append_latin1(out, byte);
            ++i;
        }
    }
    return out;
}

} // namespace extract
