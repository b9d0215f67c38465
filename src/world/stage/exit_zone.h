#pragma once

#include <cstdint>

// A stage exit: a point and the heading a fighter leaves by.
struct ExitZone {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::uint32_t heading = 0;
};
