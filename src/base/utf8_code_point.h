#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Lenient UTF-8, as the game's text files need it: the lead byte says how many
// continuation bytes follow (stray continuation bytes lead two-byte sequences), each
// adds its low 6 bits whatever its top bits, and a sequence cut short by the end of the
// text keeps the bits gathered so far. Decodes at pos and moves pos past the bytes taken.
inline std::uint32_t utf8_next_code_point(std::string_view text, std::size_t& pos)
{
    const std::uint8_t lead = std::uint8_t(text[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int continuation = 3;
    std::uint32_t value = lead & 0x07u;
    if (lead < 0xe0) {
        continuation = 1;
        value = lead & 0x1fu;
    } else if (lead < 0xf0) {
        continuation = 2;
        value = lead & 0x0fu;
    }
    for (int i = 0; i < continuation && pos < text.size(); ++i) {
        value = value * 64 + (std::uint8_t(text[pos++]) & 0x3fu);
    }
    return value;
}

// The first code point of a non-empty text.
inline std::uint32_t utf8_first_code_point(std::string_view text)
{
    std::size_t pos = 0;
    return utf8_next_code_point(text, pos);
}
