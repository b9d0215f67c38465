#pragma once

#include <array>
#include <cstdint>

// One horizontal band of an extended picture with its own fill settings; the fields a
// band shares with its rule start as the rule's values when the band is read.
struct FillRow {
    float v_from = 0.0f; // the band in texture v
    float v_to = 0.0f;
    std::uint8_t fill_mode = 0;
    float fill_value = 16.0f;
    float split = -1.0f;
    float soft = 0.0f;
    float dim = 1.0f;
    float feather = 0.0f;
    std::array<float, 4> pattern{}; // left u, top v, right u, bottom v
    std::int32_t side = -1;         // -1 both sides, 0 left, 1 right
    std::array<float, 2> lines{};   // period, value

    friend bool operator==(const FillRow&, const FillRow&) = default;
};
