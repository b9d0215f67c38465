#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Readers of the whitespace-separated fields of one text line, shared by the input script
// and pose file readers. Each skips leading white space (space, tab, CR, LF, VT, FF), then
// takes the longest field of its form from the front of rest and moves rest past it. On
// false rest is left as it was. Locale-independent: the decimal point is always '.'.

// The line of text that begins at at, without its '\n', and at moved past that '\n'; for
// at below text.size().
inline std::string_view next_text_line(std::string_view text, std::size_t& at)
{
    std::size_t stop = text.find('\n', at);
    if (stop == std::string_view::npos)
        stop = text.size();
    const std::string_view line = text.substr(at, stop - at);
    at = stop + 1;
    return line;
}

// An optional sign and decimal digits, within the int32 range.
bool read_int32_field(std::string_view& rest, std::int32_t& value);
// An optional sign, digits, an optional fraction and an optional exponent; a finite float.
bool read_float_field(std::string_view& rest, float& value);
// Everything up to the next white space; at least one character.
bool read_word_field(std::string_view& rest, std::string_view& word);
// A hexadecimal button word: optional sign, optional "0x", then hex digits up to the first
// other character; the value must fit 64 bits and its low 16 bits are kept.
bool read_button_word(std::string_view word, std::uint16_t& buttons);
