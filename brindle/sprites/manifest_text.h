#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text rules of the sprite manifest's line format.

// Without leading and trailing ASCII white space (space, \t, \n, \v, \f, \r).
std::string_view manifest_trim(std::string_view text);

// Splits at commas outside brackets: ( [ { raise a depth and ) ] } lower it (unpaired,
// it may go below zero); a comma at depth 0 ends an item, which is trimmed and kept even
// when empty; the last item is kept only when its untrimmed text is not empty.
std::vector<std::string> manifest_split_list(std::string_view text);

// The whole text as a base-10 integer (optional sign) within the 64-bit range, stored
// as its low 32 bits. False, out unchanged, otherwise.
bool manifest_parse_int(std::string_view text, std::int32_t& out);

// The whole text as a decimal or hexadecimal floating-point number, infinity or
// not-a-number (optional sign); a value that overflows or underflows a double fails.
// Stored rounded to a float. False, out unchanged, otherwise. Independent of the locale.
bool manifest_parse_float(std::string_view text, float& out);
