#pragma once

#include <cstdint>

#include "model/mat4.h"
#include "model/vec3f.h"

// The skinned block's terms that follow from the view, the lighting and the heading alone,
// worked out once and reused for the further items of one bucket of one view: a fighter's
// items share one heading.
struct SkinnedViewTerms {
    bool light_set = false;
    Vec3f light_in_view; // the light turned by the view, normalised
    bool turn_set = false;
    std::uint32_t heading_bits = 0; // of the last heading, compared bit for bit
    Mat4 turn_inverse{};            // inverse of (heading about y) x view
};
