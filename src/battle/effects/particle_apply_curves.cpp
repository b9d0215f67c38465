/*
 * Changes a particle's velocity for one update and leaves its position alone. Gravity and the two
 * forces are summed into one acceleration, which is added before drag slows the result; for hopper
 * emitters the hop step comes last and may replace the velocity outright. Each random draw comes
 * from the emitter's own state, so adding or reordering draws changes what follows.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/effects/emitter_flags.h"
#include "battle/effects/emitter_system.h"
#include "battle/effects/fx_truncate.h"
#include "battle/effects/fx_turn.h"
#include "battle/effects/particle_curves.h"
#include "battle/effects/particle_force_direction.h"
#include "battle/effects/particle_update.h"
#include "model/vec3_ops.h"

namespace {

constexpr float kForcesPi = std::numbers::pi_v<float>;
constexpr float kForcesDegree = kForcesPi / 180.0f;
constexpr float kForcesPerUpdateSquared = 900.0f;
// What a mass at or below 0 counts as once the forces are added.
constexpr float kForcesLeastMass = 0.0001f;
constexpr float kForcesHopHigh = 9.0f;
constexpr float kForcesHopLow = 6.0257f;

constexpr int kCursorForceB = 5;
constexpr int kCursorForceA = 6;
constexpr int kCursorMass = 7;

void particle_forces_hop(const EmitterSystem& system, Emitter& e, Particle& p)
{
    const float h = system.size_flags[1] ? kForcesHopHigh : kForcesHopLow;
    p.params.y -= 1.0f;
    // Taking off 1 leaves the fraction intact. A hop of 30 is stored as 30.30, so later updates
    // read 29.30, 28.30 and so on, and the length 30 can be recovered from any of them.
    const float timer = p.params.y;
    if (timer <= 0.0f) {
        p.spin = fx_rand_between(e.random, -kForcesPi / 50.0f, kForcesPi / 50.0f);
        const bool low = p.position.y <= h;
        const float k = low ? 0.07f : 0.01f;
        p.params.x = fx_rand_between(e.random, -1.0f, 1.0f) * k;
        p.params.z = fx_rand_between(e.random, -1.0f, 1.0f) * k;
        p.params.y = float(fx_truncate(fx_rand_between(e.random, 26.0f, 45.0f))) * 1.01f;
        if (low)
            p.velocity = vec3_scale(p.velocity, 0.1f);
    } else if (p.position.y > h) {
        // Above h the sideways push adds up from update to update, whereas the hop below
        // overwrites the velocity.
        p.velocity = vec3_add(p.velocity, {p.params.x, 0.0f, p.params.z});
    } else {
        // The timer holds the whole updates left and the hop length times 100 in its fraction.
        const float whole = std::trunc(timer);
        const float length = (timer - whole) * 100.0f;
        // The sideways speed is near 0 at both ends of a hop and greatest in the middle. The
        // factor on gravity.y in the vertical speed goes from about 6.6 at the ends to 23.1
        // halfway.
        const float s = std::sin(kForcesPi * (1.0f + timer) / length);
        const float c = std::cos(timer * kForcesPi / length);
        p.velocity.x = s * p.params.x;
        p.velocity.z = s * p.params.z;
        p.velocity.y = (1.4f - c * c) * 15.0f * p.gravity.y * 1.1f;
    }
}

} // namespace

void particle_apply_curves(EmitterSystem& system, Emitter& e, Particle& p, const ParticleRecord& rec)
{
    // This one x, chosen by mass_time, serves the mass curve and both force curves.
    const float x = particle_curve_input(p, rec.mass_time);
    float mass = curve_eval_cached(rec.mass_curve, p.cursors[kCursorMass], x, rec.mass);
    // The forces divide by the mass as it is, a negative one included; no mass (0 or NaN)
    // would divide them by 0, so it takes the floor already there.
    const float force_mass = mass == 0.0f || std::isnan(mass) ? kForcesLeastMass : mass;
    // A force of 900 on a mass of 1 adds 1 to the velocity.
    const float weight = force_mass * kForcesPerUpdateSquared;

    Vec3f acc = p.gravity;
    if (e.flags & kEmitterHopper)
        acc = vec3_scale(acc, 3.0f);

    if (!rec.force_b_off) {
        const float j = curve_eval_cached(rec.force_b_curve, p.cursors[kCursorForceB], x, rec.forces[2]);
        // The clamp keeps the jitter from reversing the force: a base of 2, a jitter of 3 and a
        // draw of -1 give 0, not -1.
        const float f =
            rec.force_b * std::max(0.0f, fx_rand_between(e.random, -1.0f, 1.0f) * j + rec.forces[0]);
        if (rec.force_b_radial) {
            const Vec3f d = vec3_sub(p.position, e.offset);
            const float length = vec3_length(d);
            if (length < rec.force_b_range) {
                // At the very centre there is no direction, so the zero vector is kept instead of
                // dividing by 0.
                const Vec3f along = length > 0.0f ? vec3_scale(d, 1.0f / length) : d;
                acc = vec3_add(acc, vec3_scale(along, f / weight));
            }
        } else {
            acc = vec3_add(acc, vec3_scale(e.force_b_direction, f / weight));
        }
    }

    if (!rec.force_a_off) {
        const float j = curve_eval_cached(rec.force_a_curve, p.cursors[kCursorForceA], x, rec.forces[5]);
        const float f =
            rec.force_a * std::max(0.0f, fx_rand_between(e.random, -1.0f, 1.0f) * j + rec.forces[3]);
        if (e.flags & kEmitterSwirl) {
            const Vec3f dir = fx_turn_y({1.0f, 0.0f, 0.0f}, p.params.y);
            // The strength in params.x lies between -1 and 1 as particle_start_motion sets it, so
            // the swirl can push either way.
            acc = vec3_add(acc, vec3_scale(dir, f * p.params.x / weight));
        } else {
            Vec3f dir = e.force_a_direction;
            if (e.flags & kEmitterRandomSpeed) {
                // A new angle about y is drawn in each call, so the push wanders instead of
                // keeping one heading.
                const float y = fx_rand_float(e.random, 2.0f * kForcesPi) - kForcesPi;
                dir = particle_force_direction(rec.force_a_rot[0] * kForcesDegree, y,
                                               rec.force_a_rot[2] * kForcesDegree);
            }
            acc = vec3_add(acc, vec3_scale(dir, f / weight));
        }
    }

    p.velocity = vec3_add(p.velocity, acc);
    if (!(mass > 0.0f))
        mass = kForcesLeastMass;

    // The drag uses force A's base and jitter even when force A is off. A base of 10 without
    // jitter on a mass of 0.5 gives 0.2 and keeps 0.9 of the velocity; above 1 the loss stays at
    // half, and a negative drag changes nothing.
    const float drag =
        (fx_rand_between(e.random, -1.0f, 1.0f) * rec.forces[5] + rec.forces[3]) / mass / 100.0f;
    if (drag > 1.0f)
        p.velocity = vec3_scale(p.velocity, 0.5f);
    else if (!(drag < 0.0f))
        p.velocity = vec3_scale(p.velocity, 1.0f - drag / 2.0f);

    if (e.flags & kEmitterHopper)
        particle_forces_hop(system, e, p);
}
