#include "brindle/settings/float_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

std::string general_text(float value, int digits)
{
    char buffer[64];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                                 std::chars_format::general, digits);
    return std::string(buffer, r.ptr);
}

bool reads_back_exactly(const std::string& text, float value)
{
    float back = 0.0f;
    const char* last = text.data() + text.size();
    const std::from_chars_result r = std::from_chars(text.data(), last, back, std::chars_format::general);
    // A denormal may be reported out of range while still giving the nearest value.
    if (r.ptr != last || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range))
        return false;
    return back == value && std::signbit(back) == std::signbit(value);
}

} // namespace

std::string float_text_g6(float value)
{
    return general_text(value, 6);
}

std::string float_text_exact(float value)
{
    std::string text = general_text(value, 6);
    if (std::isfinite(value)) {
        for (int digits = 7; digits <= 9 && !reads_back_exactly(text, value); ++digits)
            text = general_text(value, digits);
        if (text.find_first_of(".e") == std::string::npos)
            text += ".0";
    }
    return text;
}
