#pragma once

#include <cstdint>

// A sprite of the effects: what it draws and how it plays.
struct SpriteKind {
    std::int32_t model = -1; // the first frame's model or texture key; -1 nothing to draw
    std::int32_t frames = 1; // life in frame units
    std::int32_t step = 1;   // frame units per update
    bool scale_from_kind = false;
    bool no_billboard = false;
    std::uint32_t flags = 0;
    friend bool operator==(const SpriteKind&, const SpriteKind&) = default;
};
