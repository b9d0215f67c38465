#pragma once

// Look-ups in the raw JSON text of one glTF extras value, by plain substring: the first
// occurrence of a double quote, the key, a double quote and a colon anywhere in the text
// counts, nested objects included.

#include <cstddef>
#include <string_view>

// The number after the key (leading blanks allowed); fallback when the key is absent.
double extras_number(std::string_view text, std::string_view key, double fallback);

// n numbers of the array after the key, each followed by one separator character; out is
// untouched when the key or its "[" is absent. Numbers past the end of the text, and text
// that is not a number, read 0.
void extras_array(std::string_view text, std::string_view key, std::size_t n, double* out);
