#pragma once

#include <cstdint>
#include <vector>

// Made-up RGBA pictures, rows of width x 4 bytes.
std::vector<std::uint8_t> gradient_picture(int width, int height, std::uint8_t alpha);
std::vector<std::uint8_t> bars_picture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                       std::uint8_t alpha);
std::vector<std::uint8_t> solid_picture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                        std::uint8_t alpha);
std::vector<std::uint8_t> noise_picture(int width, int height, std::uint32_t seed);
// A label of letters bars of ink, one column run per letter: red ink on a bare picture,
// or yellow ink inside the 6- and 7-pixel margins a button picture keeps.
std::vector<std::uint8_t> label_picture(int letters, bool yellow, int& width, int& height);
