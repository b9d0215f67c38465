/*
 * Writes a display mode as stored text and as a readable label, and reads the stored text back.
 * The stored form carries the rate as a fraction of whole numbers, so it survives the round trip
 * exactly, while the label rounds it for reading. A rate of 0/1 means unknown, and the parser
 * accepts it.
 */
#include "brindle/video/display_mode_text.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kRefreshThousandths = 1000.0;

// strtol's reading (leading blanks, a sign, digits up to the first other character),
// kept inside int32 so that an overlong number can never wrap into a valid one.
std::int32_t read_decimal(const std::string& text)
{
    // Text without digits reads as 0. The parser's limits refuse that for the sizes and the
    // denominator, but a numerator may be 0.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

} // namespace

RefreshFraction refresh_fraction(const SDL_DisplayMode& mode)
{
    if (mode.refresh_rate_numerator >= 1 && mode.refresh_rate_denominator >= 1)
        return {mode.refresh_rate_numerator, mode.refresh_rate_denominator};
    // A rate of 59.94 with no usable fraction becomes 59940/1000.
    const double thousandths = std::round(static_cast<double>(mode.refresh_rate) * kRefreshThousandths);
    // The range is tested before the cast; a not-a-number or infinite rate fails it and ends at
    // 0/1.
    if (thousandths >= 1.0 && thousandths <= INT32_MAX)
        return {static_cast<std::int32_t>(thousandths), static_cast<std::int32_t>(kRefreshThousandths)};
    return {0, 1};
}

std::string display_mode_value(const SDL_DisplayMode& mode)
{
    const RefreshFraction fraction = refresh_fraction(mode);
    return std::to_string(mode.w) + "x" + std::to_string(mode.h) + "@" + std::to_string(fraction.numerator) +
           "/" + std::to_string(fraction.denominator);
}

std::string display_mode_label(const SDL_DisplayMode& mode)
{
    char text[96];
    float rate = mode.refresh_rate;
    // Written as a negation so that not-a-number also falls back to the fraction.
    if (!(rate > 0.0f)) {
        if (mode.refresh_rate_numerator > 0 && mode.refresh_rate_denominator > 0) {
            rate = static_cast<float>(mode.refresh_rate_numerator) /
                   static_cast<float>(mode.refresh_rate_denominator);
        } else {
            std::snprintf(text, sizeof text, "%dx%d", mode.w, mode.h);
            return text;
        }
    }
    const float whole = std::round(rate);
    // A rate within 0.01 of a whole number prints without decimals: 59.997 shows as 60 Hz, while
    // 59.94 keeps its two decimals.
    if (std::fabs(rate - whole) < 0.01f)
        std::snprintf(text, sizeof text, "%dx%d @ %.0f Hz", mode.w, mode.h, static_cast<double>(whole));
    else
        std::snprintf(text, sizeof text, "%dx%d @ %.2f Hz", mode.w, mode.h, static_cast<double>(rate));
    return text;
}

ParsedDisplayMode parse_display_mode_value(const std::string& value)
{
    ParsedDisplayMode parsed;
    // Each separator is searched for after the previous one, so they must appear in the order x,
    // @, slash. A missing one returns the default result, whose valid is false.
    const std::size_t x = value.find('x');
    if (x == std::string::npos || x + 1 >= value.size())
        return parsed;
    const std::size_t at = value.find('@', x + 1);
    if (at == std::string::npos || at + 1 >= value.size())
        return parsed;
    const std::size_t slash = value.find('/', at + 1);
    // An empty part after the slash needs no test here: it reads as 0, which the denominator limit
    // refuses.
    if (slash == std::string::npos)
        return parsed;
    // In 1920x1080@60000/1001 the separators sit at 4, 9 and 15, so the height is the 4 characters
    // from 5 and the numerator the 5 characters from 10.
    parsed.width = read_decimal(value.substr(0, x));
    parsed.height = read_decimal(value.substr(x + 1, at - x - 1));
    parsed.refresh.numerator = read_decimal(value.substr(at + 1, slash - at - 1));
    parsed.refresh.denominator = read_decimal(value.substr(slash + 1));
    // The fields keep what was read even when this is false, so valid must be tested before they
    // are used.
    parsed.valid = parsed.width >= 1 && parsed.height >= 1 && parsed.refresh.numerator >= 0 &&
                   parsed.refresh.denominator >= 1;
    return parsed;
}
