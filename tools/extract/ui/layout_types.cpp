/*
 * Holds the built-in row types and parses their compact descriptors into named fields with a
 * letter, an offset and a count. The element widths here give the step between the values of a
 * field.
 */
#include "extract/ui/layout_types.h"

#include <cstdlib>
#include <sstream>

namespace extract {

namespace {

constexpr LayoutTypeRow kLayoutTypeRows[] = {
#include "extract/ui/layout_types.inc"
};

std::int32_t layout_number_at(const std::string& token, std::size_t from)
{
    // Nothing after the mark reads as 0.
    if (from >= token.size())
        return 0;
    return static_cast<std::int32_t>(std::strtol(token.c_str() + from, nullptr, 10));
}

} // namespace

std::span<const LayoutTypeRow> layout_type_table()
{
    return kLayoutTypeRows;
}

LayoutType parse_layout_descriptor(const LayoutTypeRow& row)
{
    LayoutType type;
    type.name = row.name;
    type.size = static_cast<std::int32_t>(row.size);
    std::istringstream in(row.descriptor);
    std::string token;
    // For example "pos:h@4*2" becomes field pos, letter h, offset 4 and count 2; reading the
    // offset stops at the star.
    while (in >> token) {
        LayoutField field;
        const std::size_t colon = token.find(':');
        field.name = colon == std::string::npos ? token : token.substr(0, colon);
        const std::size_t letter_at = colon == std::string::npos ? 0 : colon + 1;
        // A token that ends at its colon has no letter and falls back to i.
        field.letter = letter_at < token.size() ? token[letter_at] : 'i';
        const std::size_t at = token.find('@');
        const std::size_t star = token.find('*');
        // The marks are optional: without @ the offset stays 0, and without * the count stays 0.
        if (at != std::string::npos)
            field.offset = layout_number_at(token, at + 1);
        if (star != std::string::npos)
            field.count = layout_number_at(token, star + 1);
        type.fields.push_back(std::move(field));
    }
    return type;
}

std::int32_t layout_letter_width(char letter)
{
    switch (letter) {
    case 'B':
    case 'b':
    case 'c':
        return 1;
    case 'H':
    case 'R':
    case 'h':
        return 2;
    default:
        return 4;
    }
}

} // namespace extract
