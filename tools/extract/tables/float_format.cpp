#include "extract/tables/float_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace extract {

namespace {

constexpr int float_text_first_precision = 6;
constexpr int float_text_last_precision = 9;

// A finite value's significant digits (trailing zeros dropped), its sign and its decimal
// exponent, read from a scientific text.
struct FloatTextDigits {
    bool negative = false;
    char digits[16] = {};
    int count = 0;
    int exponent = 0;
};

FloatTextDigits float_text_digits(const char* text, const char* end)
{
    FloatTextDigits out;
    const char* c = text;
    if (*c == '-') {
        out.negative = true;
        ++c;
    }
    for (; c != end && *c != 'e'; ++c) {
        if (*c != '.')
            out.digits[out.count++] = *c;
    }
    while (out.count > 1 && out.digits[out.count - 1] == '0')
        --out.count;
    if (c != end)
        std::from_chars(c + (c[1] == '+' ? 2 : 1), end, out.exponent);
    return out;
}

// "%.*g" at the precision from the value's digits rounded to that precision, as printf
// spells it: fixed when -4 <= exponent < precision, else d.ddde+XX; trailing zeros dropped.
char* float_text_general(char* out, const FloatTextDigits& d, int precision)
{
    if (d.negative)
        *out++ = '-';
    if (d.exponent >= -4 && d.exponent < precision) {
        if (d.exponent < 0) {
            *out++ = '0';
            *out++ = '.';
            out = std::fill_n(out, -d.exponent - 1, '0');
            return std::copy_n(d.digits, d.count, out);
        }
        for (int k = 0; k <= d.exponent; ++k)
            *out++ = k < d.count ? d.digits[k] : '0';
        if (d.count > d.exponent + 1) {
            *out++ = '.';
            out = std::copy(d.digits + d.exponent + 1, d.digits + d.count, out);
        }
        return out;
    }
    *out++ = d.digits[0];
    if (d.count > 1) {
        *out++ = '.';
        out = std::copy(d.digits + 1, d.digits + d.count, out);
    }
    *out++ = 'e';
    *out++ = d.exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(d.exponent);
    if (magnitude < 10)
        *out++ = '0';
    return std::to_chars(out, out + 4, magnitude).ptr;
}

} // namespace

std::string format_float_shortest(float value)
{
    // to_chars and from_chars are printf and strtof in the C locale by definition, so no
    // setlocale of a library can turn 0.5 into "0,5".
    char text[32];
    const double wide = value;
    if (!std::isfinite(value))
        return std::string(text,
                           std::to_chars(text, text + sizeof text, wide, std::chars_format::general, 6).ptr);

    // The shortest digits that read back (to_chars' own shortest form): no precision below
    // their count can read back, and a rounding to the same digits is that same value.
    char scratch[32];
    const FloatTextDigits shortest = float_text_digits(
        scratch, std::to_chars(scratch, scratch + sizeof scratch, value, std::chars_format::scientific).ptr);
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    // A normal float lies within 2^-24 of itself from those digits, and a six-digit rounding
    // moves by 5e-7 or more: up to six digits, the precision-6 text is theirs.
    if (shortest.count <= float_text_first_precision && (bits & 0x7F800000u) != 0)
        return std::string(text, float_text_general(text, shortest, float_text_first_precision));
    char* end = text;
    for (int precision = std::clamp(shortest.count, float_text_first_precision, float_text_last_precision);
         precision <= float_text_last_precision; ++precision) {
        const FloatTextDigits rounded =
            float_text_digits(scratch, std::to_chars(scratch, scratch + sizeof scratch, wide,
                                                     std::chars_format::scientific, precision - 1)
                                           .ptr);
        end = float_text_general(text, rounded, precision);
        if (rounded.exponent == shortest.exponent && rounded.count == shortest.count &&
            std::equal(rounded.digits, rounded.digits + rounded.count, shortest.digits))
            break;
        float back = 0.0f;
        const std::from_chars_result read = std::from_chars(text, end, back);
        // Out of range is strtof's overflow to an infinity, never the input's bits.
        if (read.ec == std::errc() && read.ptr == end && std::bit_cast<std::uint32_t>(back) == bits)
            break;
    }
    return std::string(text, end);
}

std::string format_float_g9(float value)
{
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::general, 9);
    return std::string(text, result.ptr);
}

} // namespace extract
