#pragma once

#include <cstdint>

#include "battle/effects/emitter_handle.h"
#include "model/vec3f.h"

// The arcs and followers of one breaking part.
struct BreakSlot {
    EmitterHandle arcs_a[4] = {};
    EmitterHandle arcs_b[4] = {};
    std::int32_t delays_a[4] = {}; // updates before an arc may start again
    std::int32_t delays_b[4] = {};
    Vec3f follower_offset;
    Vec3f wide_offset;

    friend bool operator==(const BreakSlot&, const BreakSlot&) = default;
};
