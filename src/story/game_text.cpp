/*
 * Encodes a text in one pass from left to right: line feeds and closed {tags} turn into control
 * codes, and everything else is decoded as UTF-8 and looked up in the font's map. Glyph indexes
 * and control codes share one 16-bit range, so a reader tells them apart by value alone.
 */
#include "story/game_text.h"

#include "base/digit_value.h"
#include "base/utf8_code_point.h"
#include "story/font_atlas.h"

namespace {

// Hexadecimal digits after an optional "0x", up to the first other character; low 32 bits.
std::uint32_t colour_value(std::string_view text)
{
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = hex_digit(c);
        if (digit < 0) {
            break;
        }
        // Beyond eight digits the earliest ones shift out at the top; with no digits the value
        // stays 0.
        value = value * 16 + std::uint32_t(digit);
    }
    return value;
}

// An optional sign and decimal digits, up to the first other character; low 16 bits.
std::uint16_t raw_code(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + std::uint32_t(c - '0');
    }
    // Negation wraps, so "-2" gives 0xfffe, the same code as a line feed.
    return std::uint16_t(negative ? 0u - value : value);
}

std::uint16_t tag_code(std::string_view tag)
{
    if (tag.size() == 1) {
        return tag == "c" ? kGameTextOwnColour : 0;
    }
    if (tag.size() >= 2 && tag.substr(0, 2) == "c:") {
        const std::uint32_t colour = colour_value(tag.substr(2));
        // The match includes alpha: "c:0xff66ee33" is entry 2 and gives 0xffee + 2 = 0xfff0, while
        // "c:66ee33" has alpha 0, matches nothing and gives the own-colour code.
        for (std::uint16_t i = 0; i < std::size(kGameTextPalette); ++i) {
            if (kGameTextPalette[i] == colour) {
                return std::uint16_t(kGameTextFirstColour + i);
            }
        }
        return kGameTextOwnColour;
    }
    if (tag == "mark-reset") {
        return kGameTextMarkReset;
    }
    if (tag == "press") {
        return kGameTextPress;
    }
    if (tag == "player") {
        return kGameTextPlayer;
    }
    if (tag == "chip") {
        return kGameTextChip;
    }
    if (tag == "speaker-a") {
        return kGameTextSpeakerA;
    }
    if (tag == "speaker-b") {
        return kGameTextSpeakerB;
    }
    if (tag.substr(0, 6) == "glyph:" || tag.substr(0, 4) == "ctl:") {
        return raw_code(tag.substr(tag.find(':') + 1));
    }
    // An unknown or empty tag still yields a code, so it takes a place in the result.
    return 0;
}

} // namespace

GameText encode_game_text(const FontAtlas& font, std::string_view text)
{
    GameText codes;
    // Each step of the loop uses up at least one byte for one code, so this room plus the end code
    // suffices.
    codes.reserve(text.size() + 1);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '\n') {
            ++pos;
            codes.push_back(kGameTextNewLine);
            continue;
        }
        if (c == '{') {
            const std::size_t close = text.find('}', pos + 1);
            // Without a closing brace the "{" falls through and is looked up like an ordinary
            // character.
            if (close != std::string_view::npos) {
                codes.push_back(tag_code(text.substr(pos + 1, close - pos - 1)));
                pos = close + 1;
                continue;
            }
        }
        const std::uint32_t code_point = utf8_next_code_point(text, pos);
        const auto found = font.glyphs.find(code_point);
        codes.push_back(found == font.glyphs.end() ? 0 : std::uint16_t(found->second));
    }
    codes.push_back(kGameTextEnd);
    return codes;
}
