#pragma once

#include <cstdint>

// A run of sprite vertices drawn with one texture and one clip state.
struct SpriteBatch {
    std::int32_t kind = 0;        // 0 under the scene, 12 over it, 14 the top group, 15 last
    std::int32_t view = -1;       // -1: framed by the safe area or the whole frame
    std::uint8_t full_window = 0; // stretched over the whole target
    std::uint8_t anchor = 1;      // 1..4
    std::int32_t texture = -1;    // renderer texture id; -1 untextured
    std::uint8_t smooth = 0;      // linear sampling
    std::int32_t first_vertex = 0;
    std::int32_t vertex_count = 0;

    friend bool operator==(const SpriteBatch&, const SpriteBatch&) = default;
};
