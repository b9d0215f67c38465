#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Whole UTF-8 code points for the page text fields, so a byte limit or a Backspace never
// leaves half a character in a saved name.

// Bytes of the well-formed sequence at pos (1 to 4), or 0 when none starts there
// (stray continuation, overlong form, surrogate, past U+10FFFF or cut short).
std::size_t utf8_sequence_length(std::string_view text, std::size_t pos);
// Appends each well-formed code point of the input that still fits the limit (bytes;
// 0 or less: none); a code point that does not fit is dropped and later ones are still
// tried. Malformed bytes are dropped.
void append_code_points(std::string& text, std::string_view input, std::int32_t limit);
// Removes the last code point: the whole sequence when the text ends in one, else the
// last byte. Nothing for an empty text.
void remove_last_code_point(std::string& text);
