#pragma once

#include <cstdint>

// A scripted pointer drag from (x, y) to (x2, y2), applied at one front-end update.
struct DragEvent {
    std::int32_t update = 0;
    float x = 0.0f;
    float y = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    friend bool operator==(const DragEvent&, const DragEvent&) = default;
};
