#pragma once

#include "model/vec3f.h"

// The shield bubble of one fighter slot.
struct FxBubble {
    Vec3f position;
    Vec3f prev_position;
    float heading = 0.0f; // radians, negated
    float size = 0.0f;
    float opacity = 0.0f;
    bool shown = false;
    float phase = 0.0f;
    float scroll = 0.0f;
    float wave = 0.0f;

    friend bool operator==(const FxBubble&, const FxBubble&) = default;
};
