/*
 * Checks a name byte by byte, then component by component between slashes.
 */
#include "base/plain_name.h"

#include <algorithm>

bool is_unplain_name_byte(char c)
{
    // Unsigned, so UTF-8 bytes from 0x80 up don't count as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == '\\';
}

bool is_plain_relative_name(std::string_view name)
{
    if (name.empty() || name.front() == '/' || std::any_of(name.begin(), name.end(), is_unplain_name_byte)) {
        return false;
    }
    std::size_t start = 0;
    // Runs once more at the very end, so "a/" yields an empty last part and is refused.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::size_t stop = slash == std::string_view::npos ? name.size() : slash;
        std::string_view part = name.substr(start, stop - start);
        if (part.empty() || part == "..") {
            return false;
        }
        start = stop + 1;
    }
    return true;
}
