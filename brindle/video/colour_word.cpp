/*
 * Converts 0..1 channels to bytes, packs them into colour words and holds the fixed notification
 * colours.
 */
#include "brindle/video/colour_word.h"

#include <algorithm>
#include <cmath>

std::uint8_t unit_to_byte(float value)
{
    if (value < 0.0f)
        return 0;
    if (value > 1.0f)
        return 255;
    // Out-of-range values must return before this cast, which is undefined for results a byte
    // cannot hold. 0.5 gives 127.5, rounded to 128.
    return static_cast<std::uint8_t>(std::roundf(value * 255.0f));
}

std::uint32_t colour_word(float red, float green, float blue, std::uint8_t alpha)
{
    return rgba_word(unit_to_byte(red), unit_to_byte(green), unit_to_byte(blue), alpha);
}

void add_to_rgb(float& red, float& green, float& blue, float amount)
{
    // Clamping drops the excess, so adding and then subtracting an amount may not restore a
    // channel: 0.9 + 0.2 - 0.2 ends at 0.8.
    red = std::clamp(red + amount, 0.0f, 1.0f);
    green = std::clamp(green + amount, 0.0f, 1.0f);
    blue = std::clamp(blue + amount, 0.0f, 1.0f);
}

std::uint32_t notification_colour(std::int32_t kind)
{
    switch (kind) {
    case 1:
        return rgba_word(130, 235, 155, 255);
    case 2:
        return rgba_word(245, 205, 105, 255);
    case 3:
        return rgba_word(245, 115, 125, 255);
    case 4:
        return rgba_word(185, 165, 235, 255);
    default:
        return rgba_word(210, 230, 255, 255);
    }
}
