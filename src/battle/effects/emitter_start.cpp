/*
 * Resets a pool slot and fills it from the particle record it names. The caller must have set the
 * record, flags and random state first, as all three are read here. Values from the record go in
 * first, then the flags may replace the offset and one parameter with random ones.
 */
#include "battle/effects/emitter_start.h"

#include <numbers>

#include "battle/effects/emitter_flags.h"
#include "battle/effects/emitter_system.h"
#include "battle/effects/fx_turn.h"
#include "battle/effects/particle_force_direction.h"

namespace {

constexpr float kEmitterStartPi = std::numbers::pi_v<float>;
constexpr float kEmitterStartPerUpdateSquared = 900.0f;
constexpr float kEmitterStartDegree = kEmitterStartPi / 180.0f;

} // namespace

void emitter_start(EmitterSystem& system, Emitter& e)
{
    e.state = kEmitterEmitting;
    e.age = 0;
    e.accumulator = 0.0f;
    e.next_particle = 0;
    e.live = 0;
    e.rate_cursor[0] = 0;
    e.rate_cursor[1] = 0;
    for (Particle& p : e.particles)
        p.active = false;
    e.velocity = {};
    e.matrix = kFxIdentity;
    // Without a valid record the slot keeps only the plain reset above.
    if (e.record < 0 || std::size_t(e.record) >= system.records.size())
        return;
    const ParticleRecord& rec = system.records[std::size_t(e.record)];
    const float* setup = rec.emitter_setup;

    // emitters_start_effect writes the caller's position over this one afterwards.
    e.position = {setup[0], setup[1], setup[2]};
    e.previous_position = e.position;
    e.shape_scale = {setup[6], setup[7], setup[8]};
    e.params = {setup[3], setup[4], setup[5]};
    e.offset = {rec.offset[0], rec.offset[1], rec.offset[2]};

    // These rotations are turned from degrees to radians, while the gravity angles below are
    // passed on unconverted.
    e.force_a_direction = particle_force_direction(rec.force_a_rot[0] * kEmitterStartDegree,
                                                   rec.force_a_rot[1] * kEmitterStartDegree,
                                                   rec.force_a_rot[2] * kEmitterStartDegree);
    e.force_b_direction = particle_force_direction(rec.force_b_rot[0] * kEmitterStartDegree,
                                                   rec.force_b_rot[1] * kEmitterStartDegree,
                                                   rec.force_b_rot[2] * kEmitterStartDegree);

    if (rec.gravity_off) {
        e.gravity = {};
    } else {
        Vec3f down = fx_turn_z(fx_turn_y(fx_turn_x({0.0f, -1.0f, 0.0f}, rec.gravity[0]), rec.gravity[1]),
                               rec.gravity[2]);
        // Dividing by the square of 30 updates a second turns an acceleration per second into one
        // per update: 9.0 becomes 0.01.
        const float strength = rec.gravity[3] / kEmitterStartPerUpdateSquared;
        e.gravity = {down.x * strength, down.y * strength, down.z * strength};
    }

    if (e.flags & kEmitterBurstOffset) {
        // The three draws advance the emitter's own random stream, so their order decides this
        // offset and the values drawn later.
        const float p = fx_rand_between(e.random, 0.0f, kEmitterStartPi);
        const float t = fx_rand_between(e.random, -kEmitterStartPi, kEmitterStartPi);
        const float u = fx_rand_between(e.random, 0.2f, 1.0f);
        // Replaces the record's offset with a point 0.2 to 1.0 burst radii out, in a random
        // direction.
        e.offset = fx_turn_y(fx_turn_z({rec.burst_radius * u, 0.0f, 0.0f}, t), p);
    }
    if (e.flags & kEmitterSwirl)
        e.params.y = fx_rand_between(e.random, 0.0f, kEmitterStartPi);
}
