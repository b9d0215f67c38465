#include "extract/tables/float_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace extract {

namespace {

constexpr int float_text_first_precision = 6;
constexpr int float_text_last_precision = 9;

} // namespace

std::string format_float_shortest(float value)
{
    // to_chars at a precision and from_chars are "%.*g" and strtof in the C locale by
    // definition, so no setlocale of a library can turn 0.5 into "0,5".
    char text[32];
    const double wide = value;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    // No text of fewer digits than the shortest round trip reads back, so the precisions
    // below it need no try.
    int first = float_text_first_precision;
    if (std::isfinite(value)) {
        const std::to_chars_result shortest =
            std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
        int digits = 0;
        for (const char* c = text; c != shortest.ptr && *c != 'e'; ++c)
            digits += *c >= '0' && *c <= '9';
        first = std::clamp(digits, float_text_first_precision, float_text_last_precision);
    }
    std::to_chars_result made{};
    for (int precision = first; precision <= float_text_last_precision; ++precision) {
        made = std::to_chars(text, text + sizeof text, wide, std::chars_format::general, precision);
        float back = 0.0f;
        const std::from_chars_result read = std::from_chars(text, made.ptr, back);
        // Out of range is strtof's overflow to an infinity, never the input's bits.
        if (read.ec == std::errc() && read.ptr == made.ptr && std::bit_cast<std::uint32_t>(back) == bits)
            break;
    }
    return std::string(text, made.ptr);
}

} // namespace extract
