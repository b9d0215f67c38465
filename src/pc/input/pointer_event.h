#pragma once

#include <cstdint>

// A scripted pointer click or move in 640 x 480 menu units, applied at one front-end update.
struct PointerEvent {
    std::int32_t update = 0;
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};
