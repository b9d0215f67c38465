/*
 * Advances one live particle by a single step and adds the billboards that draw it to the system's
 * list. Velocity is held within the record's bounds first, then position, colour, scale and angle
 * follow, and the billboards take those finished values before the particle ages. The previous
 * position is saved ahead of the motion because the billboard tail needs it. Death clears the
 * active mark and lowers the emitter's live count, which in turn decides when a kind 1 particle
 * ends.
 */
#include "battle/effects/particle_update.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

#include "battle/effects/emitter_flags.h"
#include "battle/effects/emitter_system.h"
#include "battle/effects/particle_curves.h"
#include "model/vec3_ops.h"

namespace {

constexpr float kUpdatePi = std::numbers::pi_v<float>;
constexpr float kUpdatePerSecond = 30.0f;
constexpr float kUpdateLandedHeight = 0.05f;
constexpr float kUpdateHopperFloor = -3.0f;
constexpr float kUpdateSinkDistanceSquared = 2.0f;
constexpr std::int32_t kUpdateAnchorLife = INT32_MIN;

// Curve cursors, in the particle's order.
constexpr int kCursorColour = 0; // red, green, blue, alpha: 0 to 3
constexpr int kCursorScale = 4;
constexpr int kCursorSpeed = 8;
constexpr int kCursorSpeedMin = 9;
constexpr int kCursorSpeedMax = 10;

void particle_update_speed(Particle& p, const ParticleRecord& rec)
{
    const float v = vec3_length(p.velocity);
    const float q =
        curve_eval_cached(rec.speed_curve, p.cursors[kCursorSpeed], particle_curve_input(p, 0), v);
    // The bounds are per second and velocity is per update, hence the division: a bound of 60
    // becomes 2.
    const float lo = curve_eval_cached(rec.speed_min_curve, p.cursors[kCursorSpeedMin],
                                       particle_curve_input(p, rec.speed_min_time), rec.speed_min) /
                     kUpdatePerSecond;
    const float hi = curve_eval_cached(rec.speed_max_curve, p.cursors[kCursorSpeedMax],
                                       particle_curve_input(p, rec.speed_max_time), rec.speed_max) /
                     kUpdatePerSecond;
    // The upper bound is applied last, so it wins if the two cross. A zero velocity has no
    // direction to scale and stays zero, which also avoids dividing by it.
    const float target = std::min(hi, std::max(lo, q));
    p.velocity = vec3_scale(p.velocity, v == 0.0f ? 0.0f : target / v);
}

void particle_update_colour(Particle& p, const ParticleRecord& rec)
{
    const std::vector<ColorKey>* curves[4] = {&rec.color_r, &rec.color_g, &rec.color_b, &rec.alpha};
    for (int i = 0; i < 4; ++i) {
        if (curves[i]->empty())
            continue;
        const float x = particle_curve_input(p, i == 3 ? rec.alpha_time : rec.color_time);
        const std::uint32_t level =
            std::uint32_t(color_curve_eval_cached(*curves[i], p.cursors[kCursorColour + i], x, 0));
        const int shift = 8 * i;
        p.colour = (p.colour & ~(0xFFu << shift)) | (level << shift);
    }
}

float particle_update_level(std::uint32_t colour, int shift)
{
    return float((colour >> shift) & 0xFFu) / 255.0f;
}

void particle_update_billboards(EmitterSystem& system, const Emitter& e, const Particle& p,
                                const ParticleRecord& rec)
{
    Billboard& b = system.billboards.emplace_back();
    b.position = p.position;
    b.tail = p.kind == 2 ? p.position : p.previous_position;
    b.half_size = p.curve_scale.x * p.start_scale.x * 0.5f;
    b.red = particle_update_level(p.colour, 16);
    b.green = particle_update_level(p.colour, 8);
    b.blue = particle_update_level(p.colour, 0);
    b.alpha = particle_update_level(p.colour, 24);
    b.cell = rec.texture;
    b.draw_flag = rec.draw_flag != 0;
    b.angle = p.angle;

    const std::uint32_t streaks = e.flags & (kEmitterStreakLong | kEmitterStreakWide | kEmitterStreakShort);
    if (streaks) {
        const bool long_streak = (e.flags & kEmitterStreakLong) != 0;
        const float length = (e.flags & (kEmitterStreakLong | kEmitterStreakWide)) ? 1.0f : 0.2f;
        const Vec3f h = vec3_scale(p.velocity, length);
        b.kind = long_streak ? 3 : 5;
        // The second half is copied before the push, because growing the list may move its
        // elements and leave b dangling; b is not used after that.
        Billboard back = b;
        back.position = vec3_sub(back.position, h);
        back.tail = vec3_sub(back.tail, h);
        back.kind = long_streak ? 4 : 6;
        system.billboards.push_back(back);
        return;
    }
    b.kind = p.kind;
    if (e.flags & kEmitterHopper)
        b.half_size *= (!system.size_flags[0] && system.size_flags[1]) ? 1.7f : 0.6f;
}

// Must run once per particle, as a second call would lower live again; callers return right after
// it or have nothing left to do.
void particle_update_die(Emitter& e, Particle& p)
{
    p.active = false;
    e.live -= 1;
}

} // namespace

void particle_update(EmitterSystem& system, Emitter& e, Particle& p)
{
    if (p.record < 0 || std::size_t(p.record) >= system.records.size()) {
        particle_update_die(e, p);
        return;
    }
    const ParticleRecord& rec = system.records[std::size_t(p.record)];
    p.previous_position = p.position;
    particle_update_speed(p, rec);

    if (e.flags & kEmitterBurstLine) {
        // A burst line stands still.
    } else if ((e.flags & kEmitterHopper) && p.position.y <= kUpdateLandedHeight) {
        // A landed hopper skips curves and motion, so later updates hold it at 0.05 too. Moved
        // from 0.2 by -0.5, it ends one update at -0.3 and is lifted to 0.05 in the next.
        p.spin = 0.0f;
        p.position.y = kUpdateLandedHeight;
    } else {
        particle_apply_curves(system, e, p, rec);
        p.position = vec3_add(p.position, p.velocity);
        // At age 0 the emitter's motion is left out, so a new particle is first moved by its own
        // velocity alone.
        if (p.age != 0 && !(e.flags & kEmitterNoFollow))
            p.position = vec3_add(p.position, e.velocity);
    }

    particle_update_colour(p, rec);
    if (!rec.scale_curve.empty()) {
        const float s = curve_eval_cached(rec.scale_curve, p.cursors[kCursorScale],
                                          particle_curve_input(p, rec.scale_time), 1.0f);
        p.curve_scale = {s, s, s};
    }

    p.angle += p.spin;
    while (p.angle > kUpdatePi)
        p.angle -= 2.0f * kUpdatePi;
    while (p.angle < -kUpdatePi)
        p.angle += 2.0f * kUpdatePi;

    if (!(e.flags & kEmitterHidden))
        particle_update_billboards(system, e, p, rec);

    p.age += 1;
    p.clock += 1;

    // Age is raised before the test, so a particle entering at age 0 with life 3 dies at the end
    // of its fourth update.
    if (p.age > p.life) {
        if (p.life != kUpdateAnchorLife) {
            particle_update_die(e, p);
            return;
        }
        // The sentinel lies below the age, so the first test lands here and swaps it for a life
        // that lasts. The lone-particle test below is passed over in that update.
        p.life = INT32_MAX;
    } else if (p.kind == 1 && e.live == 1) {
        particle_update_die(e, p);
        return;
    }
    if ((e.flags & kEmitterHopper) && p.position.y < kUpdateHopperFloor) {
        particle_update_die(e, p);
        return;
    }
    if (e.flags & kEmitterSink) {
        // Squares are compared to spare the root: the particle ends within about 1.41 units of the
        // emitter's offset.
        const Vec3f d = vec3_sub(p.position, e.offset);
        if (vec3_dot(d, d) < kUpdateSinkDistanceSquared)
            particle_update_die(e, p);
    }
}
