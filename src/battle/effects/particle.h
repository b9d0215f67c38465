#pragma once

#include <cstdint>

#include "battle/effects/fx_identity.h"
#include "model/mat4.h"
#include "model/vec3f.h"

// One particle of an emitter, in drawing space.
struct Particle {
    static constexpr int kCurves = 11;

    bool active = false;
    std::int32_t age = 0;   // updates since the start
    std::int32_t life = 0;  // updates it lives
    std::int32_t clock = 0; // the emitter's age at the start, plus age
    std::int32_t kind = 0;  // billboard kind
    std::int32_t record = -1;
    // Cached segment {previous key, current key} of the colour, alpha, scale, force, mass and
    // speed curves, in the record's order without the rate curve.
    std::uint8_t cursors[kCurves][2] = {};
    Vec3f gravity; // per update squared
    Vec3f spawn_position;
    Vec3f params;
    Vec3f shape_scale;
    Vec3f position;
    Vec3f velocity; // per update
    Vec3f previous_position;
    Vec3f curve_scale;
    Vec3f start_scale;
    std::uint32_t colour = 0; // 0xAARRGGBB
    Mat4 matrix = kFxIdentity;
    float spin = 0.0f;  // radians per update
    float angle = 0.0f; // radians, -pi to pi

    friend bool operator==(const Particle&, const Particle&) = default;
};
