#pragma once

#include <cstdint>

// One piece of the lens flare: its cell, its place along the flare line, size and colour.
struct FlarePiece {
    std::int32_t cell = 0;
    float along = 0.0f;
    float scale = 0.0f;
    std::uint32_t color = 0; // RGB as the file writes it
    friend bool operator==(const FlarePiece&, const FlarePiece&) = default;
};
