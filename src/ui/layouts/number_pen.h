#pragma once

#include <cstdint>

// One number while it is drawn: what is left of its value and the pen, which moves left.
struct NumberPen {
    std::int32_t flags = 0;
    std::int64_t value = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t blend = 0;
    std::uint32_t colour = 0xFFFFFFFFu;
    std::int32_t digits = 0;
    std::int32_t font = 0;
};
