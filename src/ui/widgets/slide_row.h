#pragma once

#include <array>
#include <cstdint>

// Up to ten sprites gliding horizontally to their places.
struct SlideRow {
    static constexpr std::int32_t kItems = 10;

    std::int32_t start = -1; // Ui tick of the start; -1 not running
    std::array<std::int32_t, kItems> x{};
};
