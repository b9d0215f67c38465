#pragma once

#include <cstdint>
#include <vector>

#include "extract/text/command_array.h"

namespace extract {

// One line of text: main gives the settings and the words, furigana (-1 for a lone text)
// the reading written above them.
struct TextPair {
    std::int32_t main = 0;
    std::int32_t furigana = -1;
};

// The texts of an array as the game pairs them, walking with a parity that only texts
// flip: an even text pairs with a text right after it as {i + 1, i}, else stands alone;
// an odd text is the second member of the last pair or, after a lone text, counts in
// unpaired (set to the number of those).
std::vector<TextPair> pair_text_commands(const CommandArray& array, std::int32_t& unpaired);

} // namespace extract
