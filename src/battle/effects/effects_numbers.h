#pragma once

#include <cstdint>
#include <string_view>

// The effects table's number readings, libc's conversions in the "C" locale whatever the
// program's locale is. None fails: text that does not begin with a number reads 0.

// strtof: decimal or hexadecimal notation, exponents, the infinity and NaN words.
float effects_text_float(std::string_view text);
// strtol with base detection (0x hexadecimal, a leading 0 octal), kept in 32 bits.
std::int32_t effects_text_int(std::string_view text);
// strtoul with base detection, kept in 32 bits.
std::uint32_t effects_text_unsigned(std::string_view text);
