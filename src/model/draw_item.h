#pragma once

#include <array>
#include <cstdint>

#include "model/mat4.h"
#include "model/vec3f.h"

struct ModelSection;

// One group of primitives of one model part, to be drawn this frame: what the command
// builders turn into renderer draws.
struct DrawItem {
    std::int32_t bucket = 0; // 0..16
    // Length of the part's box centre in view space; +infinity for draw flag bit 0.
    float depth = 0.0f;
    std::uint32_t sort_key = 0;               // 0x150000 group 1, 0x950000 group 2, 0x550000 group 3
    const ModelSection* primitives = nullptr; // the group's first, inside the model's array
    std::int32_t primitive_count = 0;
    std::int32_t mesh = -1;
    std::int32_t texture_base = 0;      // added to a primitive's texture index
    std::int32_t texture_override = -1; // a texture id replacing stage 0; -1 none
    Mat4 world{};
    std::uint32_t draw_flags = 0;
    std::int32_t tint = -1; // reaches the draw only with draw flag bit 5
    Vec3f bounds_centre;    // the part's box, model space
    Vec3f bounds_half;
    float heading = 0.0f;               // radians; fighters only
    std::array<float, 4> warp_sphere{}; // centre x, y, z and radius; fighters in a warp
    // Effect draws' words, raw 32 bits each: the blocks read some as floats, some as bits.
    std::array<std::uint32_t, 5> effect_params{};
};
