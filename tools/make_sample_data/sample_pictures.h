#pragma once

#include <cstdint>
#include <vector>

// Made-up RGBA pictures, rows of width x 4 bytes.
std::vector<std::uint8_t> gradient_picture(int width, int height, std::uint8_t alpha);
std::vector<std::uint8_t> bars_picture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                       std::uint8_t alpha);
std::vector<std::uint8_t> noise_picture(int width, int height, std::uint32_t seed);
