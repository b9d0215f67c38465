#pragma once

#include "cook/codec/bc1_palette.h"

#include <cstdint>
#include <limits>

// An encoding under consideration: endpoints, selectors and error. Four-colour selectors
// are linear (0 endpoint 0 ... 3 endpoint 1); three-colour ones are 0 endpoint 0,
// 1 endpoint 1, 2 midpoint and 3 black.
struct Bc1Candidate {
    Rgb565 e0{};
    Rgb565 e1{};
    std::uint8_t selectors[16] = {};
    std::uint32_t error = std::numeric_limits<std::uint32_t>::max();
    bool three_color = false;
};
