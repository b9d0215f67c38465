#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace extract {

// One displayable string of the executable: a table's name or label, or a loose string.
struct HarvestedString {
    std::string key;                  // "<table>.<row>.<field>", or "str.%06x" for a loose one
    std::string table;                // empty for a loose string
    std::uint32_t address = 0;        // its address in the executable
    std::string text;                 // UTF-8, with markers for pairs that have no character
    std::int32_t missing = 0;         // two-byte codes the font doesn't hold
    std::vector<std::string> used_by; // a loose string's "(code 0x..)" / "(data 0x..)" references
};

} // namespace extract
