#pragma once

#include <cstdint>

// Colour words of the framework's 2D drawing: 0xAABBGGRR, red in the lowest byte.

// A channel 0..1 as a byte: 0 below 0, 255 above 1, else rounded value x 255.
std::uint8_t unit_to_byte(float value);
// The word of three 0..1 channels and an alpha byte.
std::uint32_t colour_word(float red, float green, float blue, std::uint8_t alpha);
// The word of four bytes.
constexpr std::uint32_t rgba_word(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
{
    return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
           static_cast<std::uint32_t>(blue) << 16 | static_cast<std::uint32_t>(alpha) << 24;
}
// Each channel plus the amount, clamped to 0..1.
void add_to_rgb(float& red, float& green, float& blue, float amount);
// The toast colour of a notification kind (1 success, 2 warning, 3 failure, 4 flat
// interface, anything else information).
std::uint32_t notification_colour(std::int32_t kind);
