#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace extract {

// One row type of the menu layout tables as the program carries it.
struct LayoutTypeRow {
    const char* name;
    std::uint32_t size; // bytes
    const char* descriptor;
};

struct LayoutField {
    std::string name;
    char letter = 'i';
    std::int32_t offset = 0; // bytes from the row's start
    std::int32_t count = 0;  // elements
};

struct LayoutType {
    std::string name;
    std::int32_t size = 0;
    std::vector<LayoutField> fields;
};

// The 49 row types, each with its descriptor "name:letter@offset*count ...".
std::span<const LayoutTypeRow> layout_type_table();

// Splits the descriptor at white space; a token without a colon is named and lettered by
// itself, and the numbers read like strtol (base 10, stop at the first non-digit).
LayoutType parse_layout_descriptor(const LayoutTypeRow& row);

// Bytes of one element of the letter (the whole field is one text for c).
std::int32_t layout_letter_width(char letter);

} // namespace extract
