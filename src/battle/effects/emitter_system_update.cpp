/*
 * Advances the pool by one 30th of a second. An active emitter first updates its live particles,
 * then adds its rate to an accumulator and releases a particle for each whole unit in it. An
 * emitter that has finished emitting gives up its slot when no particle is left.
 */
#include "battle/effects/emitter_system_update.h"

#include "battle/effects/emitter_flags.h"
#include "battle/effects/emitter_next_free_particle.h"
#include "battle/effects/emitter_system.h"
#include "battle/effects/fx_truncate.h"
#include "battle/effects/particle_curves.h"
#include "battle/effects/particle_start.h"
#include "battle/effects/particle_update.h"
#include "model/vec3_ops.h"

namespace {

constexpr float kEmitterUpdatesPerSecond = 30.0f;
constexpr std::int32_t kEmitterLiveCap = 110; // above this no particle is released

// Particles owed this update by the rate curve or the record's base rate and spread.
float emitter_update_rate(Emitter& e, const ParticleRecord& rec)
{
    // Stopping comes before the rate override and the curve, so neither can release more
    // particles.
    if (e.state & kEmitterStopping) {
        e.state &= ~kEmitterEmitting;
        return 0.0f;
    }
    if (rec.rate_curve.empty()) {
        // A negative override, the value set at the start, means the record's own base rate.
        const float base = e.rate_override < 0.0f ? rec.emitter_setup[9] : e.rate_override;
        const float rate = base + rec.emitter_setup[10] * fx_rand_between(e.random, -1.0f, 1.0f);
        return rate > 0.0f ? rate / kEmitterUpdatesPerSecond : 0.0f;
    }
    const CurveWalk walk = curve_walk_cached(rec.rate_curve, e.rate_cursor, float(e.age));
    // A curve that ends above zero keeps the emitter going; one that ends at zero or below
    // finishes it.
    if (walk.past_end && !(walk.value > 0.0f)) {
        e.state &= ~kEmitterEmitting;
        return 0.0f;
    }
    return walk.value > 0.0f ? walk.value / kEmitterUpdatesPerSecond : 0.0f;
}

void emitter_update_release(EmitterSystem& system, Emitter& e)
{
    // The fraction stays in the accumulator: 45 a second adds 1.5 an update, which releases 1
    // particle, then 2.
    const std::int32_t count = fx_truncate(e.accumulator);
    for (std::int32_t n = 0; n < count; ++n) {
        // A release at 110 brings the count to 111, which leaves one of the 112 slots free for
        // next_particle. Particles still owed are dropped, not saved up.
        if (e.live > kEmitterLiveCap) {
            e.accumulator = 0.0f;
            return;
        }
        Particle& p = e.particles[e.next_particle];
        p.active = true;
        p.clock = e.age;
        p.record = e.record;
        p.gravity = e.gravity;
        p.spawn_position = e.position;
        p.params = e.params;
        p.shape_scale = e.shape_scale;
        p.matrix = e.matrix;
        e.next_particle = emitter_next_free_particle(e);
        e.live += 1;
        particle_start(system, e, p);
        e.accumulator -= 1.0f;
        e.state |= kEmitterReleased;
    }
}

} // namespace

void emitter_system_update(EmitterSystem& system)
{
    system.billboards.clear();
    for (Emitter& e : system.pool) {
        if (!e.active)
            continue;
        if (e.record < 0 || std::size_t(e.record) >= system.records.size()) {
            // Only a start fills a slot, and it checks the record: nothing to run.
            e.active = false;
            continue;
        }
        // Velocity must be taken before the previous position is overwritten, or it would come out
        // as zero.
        e.velocity = vec3_sub(e.position, e.previous_position);
        e.previous_position = e.position;
        // Particles released further down get their first update on the next call.
        for (Particle& p : e.particles) {
            if (p.active)
                particle_update(system, e, p);
        }
        e.accumulator += emitter_update_rate(e, system.records[std::size_t(e.record)]);
        if (e.accumulator >= 1.0f)
            emitter_update_release(system, e);
        e.age += 1;
        if (!(e.state & kEmitterEmitting) && e.live <= 0) {
            e.active = false;
            e.state &= ~kEmitterStopping;
        }
    }
}
