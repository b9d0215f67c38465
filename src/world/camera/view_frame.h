#pragma once

#include <cstdint>

// A view transform: the 3 x 3 rotation stored column by column (the side, up and
// forward axes' x components, then their y, then their z), then the translation.
struct ViewFrame {
    std::int32_t m[9] = {};
    std::int32_t t[3] = {};
};
