#pragma once

#include <cstdint>

// A place a fighter can start a fight from, with its heading.
struct StartPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::uint32_t heading = 0;
};
