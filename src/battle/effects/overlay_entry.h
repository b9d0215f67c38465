#pragma once

#include <cstdint>

// One queued screen overlay row.
struct OverlayEntry {
    float position = 0.0f;  // screen row from the top of the play area
    std::int32_t count = 0; // updates left; 0 or less free
    float speed = 0.0f;     // rows per update

    friend bool operator==(const OverlayEntry&, const OverlayEntry&) = default;
};
