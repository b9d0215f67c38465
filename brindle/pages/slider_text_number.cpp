#include "brindle/pages/slider_text_number.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

namespace {

bool slider_text_digit(char c)
{
    return c >= '0' && c <= '9';
}

bool slider_text_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool read_leading_decimal(std::string_view text, double& number)
{
    std::size_t pos = 0;
    while (pos < text.size() && slider_text_blank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t start = pos;
    std::size_t digits = 0;
    while (pos < text.size() && slider_text_digit(text[pos])) {
        ++pos;
        ++digits;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && slider_text_digit(text[pos])) {
            ++pos;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    bool tiny = false; // a negative exponent: out of range means toward 0
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            tiny = text[exponent] == '-';
            ++exponent;
        }
        if (exponent < text.size() && slider_text_digit(text[exponent])) {
            while (exponent < text.size() && slider_text_digit(text[exponent]))
                ++exponent;
            pos = exponent;
        } else {
            tiny = false;
        }
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + pos, value);
    if (error == std::errc::result_out_of_range)
        value = tiny ? 0.0 : HUGE_VAL;
    else if (error != std::errc() || end != text.data() + pos)
        return false;
    number = negative ? -value : value;
    return true;
}

bool is_unlimited_text(std::string_view text)
{
    constexpr std::string_view kUnlimited = "unlimited";
    if (text.size() != kUnlimited.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != kUnlimited[i])
            return false;
    }
    return true;
}

} // namespace

bool read_slider_text(std::string_view text, double& number)
{
    if (read_leading_decimal(text, number))
        return true;
    if (!is_unlimited_text(text))
        return false;
    number = 0.0;
    return true;
}
