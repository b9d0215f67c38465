#pragma once

#include <charconv>
#include <string>

namespace extract {

// printf "%.<digits>f" of value, in the C locale's form whatever the process locale.
inline std::string fixed_text(double value, int digits)
{
    char text[512];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits);
    return std::string(text, result.ptr);
}

} // namespace extract
