#pragma once

#include <cstdint>

#include "battle/effects/fx_identity.h"
#include "battle/effects/fx_random.h"
#include "battle/effects/particle.h"
#include "model/mat4.h"
#include "model/vec3f.h"

// One emitter of the pool with its particles.
struct Emitter {
    static constexpr int kParticles = 112;

    bool active = false;
    std::uint32_t state = 0; // 1 emitting, 2 has released a particle, 4 stopping
    std::int32_t effect = -1;
    std::uint32_t flags = 0; // its effect emitter row's
    std::int32_t age = 0;
    Vec3f gravity;
    float accumulator = 0.0f; // particles owed
    std::int32_t record = -1;
    std::uint8_t rate_cursor[2] = {};
    Vec3f position;
    Vec3f previous_position;
    Vec3f shape_scale;
    Vec3f velocity;
    Vec3f params;
    Vec3f offset;
    Mat4 matrix = kFxIdentity;
    std::int32_t next_particle = 0;
    std::int32_t live = 0;
    std::int32_t serial = -1;
    FxRandom random;
    float rate_override = -1.0f; // releases a second; -1 the record's
    // The record's force directions, turned once at the start for the particle updates.
    Vec3f force_a_direction;
    Vec3f force_b_direction;
    Particle particles[kParticles];

    friend bool operator==(const Emitter&, const Emitter&) = default;
};
