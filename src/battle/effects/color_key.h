#pragma once

#include <cstdint>

// One key of a colour-byte curve: the byte level as the file writes it.
struct ColorKey {
    float time = 0.0f;
    std::int32_t value = 0;
    friend bool operator==(const ColorKey&, const ColorKey&) = default;
};
