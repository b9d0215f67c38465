#pragma once

#include <cstddef>
#include <string_view>

// The number readers of layout files, with libc's rules in the "C" locale whatever the
// program's locale is.

// strtod: the leading number of the text (decimal, exponent and "0x" forms); used is set
// to the bytes it took, 0 when there is no number (the result is then 0).
double layout_strtod(std::string_view text, std::size_t& used);

// strtoul in base 16, the way the D_ labels read: digits up to the first other byte.
unsigned long layout_strtoul_hex(std::string_view text);
