#pragma once

#include "cook/codec/bc1_palette.h"

#include <cstdint>

// One BC1 block being encoded: its pixels, options and statistics.
struct Bc1BlockState {
    // R, G, B and a zero, so that one pixel loads as one vector.
    alignas(16) int px[16][4] = {};
    // The same pixels as R, G and B planes of 16 values each, for the vector sums.
    alignas(16) std::int16_t planes[3][16] = {};
    std::uint32_t flags = 0;
    const std::uint8_t* fixed_selectors = nullptr;
    int flavour = 0;
    Rgb8 sum{};
    Rgb8 min{};
    Rgb8 max{};
    Rgb8 average{};
    bool grey = true;
    bool any_dark = false;
    bool dark[16] = {};
};
