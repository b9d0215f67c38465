/*
 * Turns a reserved particle slot into a running particle and gives it its first update. The record
 * supplies life, colour, scale and speed; its shape then yields a start position and an emission
 * axis, and the axis is tilted and rolled into the direction of flight. Emitter flags replace or
 * shift the position and set up the later motion. The helpers share the emitter's random state, so
 * the order and number of draws decide how each later value comes out. A burst line also fills
 * further slots with copies of the finished particle.
 */
#include "battle/effects/particle_start.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "battle/effects/emitter_flags.h"
#include "battle/effects/emitter_next_free_particle.h"
#include "battle/effects/emitter_system.h"
#include "battle/effects/fx_truncate.h"
#include "battle/effects/fx_turn.h"
#include "battle/effects/mat4_axis_angle.h"
#include "battle/effects/particle_update.h"
#include "model/mat4_transform.h"
#include "model/vec3_ops.h"

namespace {

constexpr float kStartPi = std::numbers::pi_v<float>;
constexpr float kStartUpdatesPerSecond = 30.0f;
constexpr float kStartDegree = kStartPi / 180.0f;
constexpr std::int32_t kStartAnchorLife = INT32_MIN; // an anchor's life: lives on
constexpr std::int32_t kStartBurstLineCap = 110;
constexpr int kStartBurstLineLast = 9;
constexpr Vec3f kStartUp = {0.0f, 1.0f, 0.0f};

// The shape and its variant (the record's shape and shape_kind).
constexpr std::int32_t kStartShapeCorners = 0;
constexpr std::int32_t kStartShapeEdges = 1;
constexpr std::int32_t kStartShapeFaces = 2;
constexpr std::int32_t kStartShapeVolume = 3;
constexpr std::int32_t kStartShapeNone = 4;
constexpr std::int32_t kStartShapeShell = 5;
constexpr std::int32_t kStartKindPoint = 0;
constexpr std::int32_t kStartKindSquare = 2;
constexpr std::int32_t kStartKindCircle = 3;
constexpr std::int32_t kStartKindBox = 4;
constexpr std::int32_t kStartKindSphere = 5;

// Holds a reference to the emitter's random state, so a draw made in any helper moves the same
// sequence on.
struct ParticleStartDraws {
    FxRandom& random;
    float between(float lo, float hi) { return fx_rand_between(random, lo, hi); }
    float half() { return between(-0.5f, 0.5f); }
    // N mod 2 - 0.5: a corner coordinate.
    float corner() { return float(fx_rand(random) % 2) - 0.5f; }
};

float particle_start_byte(float level)
{
    if (level < 0.0f)
        return 0.0f;
    if (level > 1.0f)
        return 255.0f;
    // Truncated, not rounded: a level of 0.5 gives 127.
    return float(fx_truncate(level * 255.0f));
}

// The hue, saturation and value spread turned into one spread of the three colour levels.
float particle_start_spread(const ParticleRecord& rec)
{
    const float h = float(std::int16_t(fx_truncate(rec.hsv_spread[0] * 360.0f))) / 360.0f;
    // Only the low byte of the percentage counts, so 2.6 becomes 260, then 4, and ends as 0.04.
    const float s = float(fx_truncate(rec.hsv_spread[1] * 100.0f) & 0xff) / 100.0f;
    const float v = std::min(float(fx_truncate(rec.hsv_spread[2] * 100.0f) & 0xff) / 100.0f, 1.0f);
    if (h < 0.0f || h > 1.0f)
        return v;
    const float f = s > 1.0f ? 0.0f : 1.0f - s;
    const float hh = h > 0.5f ? h - 1.0f : h;
    // This is the red level of the usual HSV to RGB conversion: full value within 60 degrees of
    // red, v * f beyond 120 degrees and a blend between. With h 0.25 and s 0.4, a is 0.5, f is 0.6
    // and the result is 0.8 v.
    const float a = 2.0f - 6.0f * std::fabs(hh);
    if (a < 0.0f)
        return v * f;
    if (a > 1.0f)
        return v;
    return v * ((1.0f - a) * f + a);
}

std::uint32_t particle_start_colour(const ParticleRecord& rec, ParticleStartDraws& draw)
{
    const float e = particle_start_spread(rec);
    // One draw shifts all three levels alike, so the particle gets lighter or darker as a whole.
    const float o = draw.between(-e, e);
    const auto level = [&](int i) { return std::uint32_t(particle_start_byte(rec.color[i] + o)); };
    // Both parts are bytes and the sum is capped: 200 and a bias of 100 give 255. The bias is
    // taken on the byte scale, not as 0 to 1.
    const std::int32_t alpha =
        std::min((fx_truncate(255.0f * rec.color[3]) & 0xff) + (fx_truncate(rec.alpha_bias) & 0xff), 255);
    return (std::uint32_t(alpha) << 24) | (level(0) << 16) | (level(1) << 8) | level(2);
}

// Rotation about z by t and then about y by p of (radius, 0, 0).
Vec3f particle_start_on_sphere(float radius, float t, float p)
{
    return fx_turn_y(fx_turn_z({radius, 0.0f, 0.0f}, t), p);
}

struct ParticleStartShape {
    Vec3f position;
    Vec3f axis = kStartUp;
};

// The axis rule of the point, square and circle shapes.
Vec3f particle_start_plain_axis(const Mat4& m, std::int32_t shape_axis)
{
    return shape_axis == 0 || shape_axis == 1 ? mat4_transform_vector(kStartUp, m) : kStartUp;
}

// The start position of every shape but the shell, and the emission axis.
ParticleStartShape particle_start_shape(const ParticleRecord& rec, const Particle& p, const Mat4& m,
                                        ParticleStartDraws& draw)
{
    const std::int32_t s = rec.shape;
    const std::int32_t k = rec.shape_kind;
    const std::int32_t axis = rec.shape_axis;
    ParticleStartShape out;
    // Shapes that name no start position begin at the spawn position.
    out.position = p.spawn_position;
    // These cases return before any draw is made and keep the upward axis.
    if (s == kStartShapeNone || k == 1 || k > kStartKindSphere || s > kStartShapeShell || s < 0 || k < 0)
        return out;

    Vec3f o;
    Vec3f normal;
    if (k == kStartKindPoint) {
        out.axis = particle_start_plain_axis(m, axis);
    } else if (k == kStartKindSquare) {
        // The square lies in the xz plane and reaches from -0.5 to 0.5 on both axes.
        if (s == kStartShapeCorners) {
            o.x = draw.corner();
            o.z = draw.corner();
        } else if (s == kStartShapeEdges) {
            if (fx_rand(draw.random) % 2 == 1) {
                o.x = draw.half();
                o.z = draw.corner();
            } else {
                o.x = draw.corner();
                o.z = draw.half();
            }
        } else {
            o.x = draw.half();
            o.z = draw.half();
        }
        out.axis = particle_start_plain_axis(m, axis);
    } else if (k == kStartKindCircle) {
        const float t = draw.between(-kStartPi, kStartPi);
        float r = 0.5f;
        // Corners means the rim here; the other shapes fill the disc. The radius is drawn evenly,
        // so points lie denser near the centre.
        if (s != kStartShapeCorners)
            r *= draw.between(0.0f, 1.0f);
        o = {std::cos(t) * r, 0.0f, std::sin(t) * r};
        out.axis = particle_start_plain_axis(m, axis);
    } else if (k == kStartKindBox) {
        if (s == kStartShapeCorners) {
            o.x = draw.corner();
            o.y = draw.corner();
            o.z = draw.corner();
        } else if (s == kStartShapeEdges) {
            // One draw picks the edge: e below 4 runs along z, below 8 along y, the rest along x.
            // A draw of 18 gives e 6 and s1 0.5, hence the edge (0.5, t, -0.5).
            const std::int32_t n = fx_rand(draw.random);
            const std::int32_t e = n % 12;
            const float s1 = n % 2 == 1 ? -0.5f : 0.5f;
            const float s2 = (e & 3) > 1 ? -0.5f : 0.5f;
            const float t = draw.half();
            if (e < 4)
                o = {s1, s2, t};
            else if (e < 8)
                o = {s1, t, e > 5 ? -0.5f : 0.5f};
            else
                o = {t, s1, e > 9 ? -0.5f : 0.5f};
        } else if (s == kStartShapeFaces) {
            // The draw gives both the face and its side: 9 means face 3 with g -1, so the point
            // lies on the side y = -0.5 with the normal (0, -1, 0).
            const std::int32_t n = fx_rand(draw.random);
            const std::int32_t face = n % 6;
            const float g = n % 2 == 1 ? -1.0f : 1.0f;
            const float a = draw.half();
            const float b = draw.half();
            if (face < 2) {
                o = {0.5f * g, a, b};
                normal = {g, 0.0f, 0.0f};
            } else if (face < 4) {
                o = {a, 0.5f * g, b};
                normal = {0.0f, g, 0.0f};
            } else {
                o = {a, b, 0.5f * g};
                normal = {0.0f, 0.0f, g};
            }
        } else {
            o.x = draw.half();
            o.y = draw.half();
            o.z = draw.half();
        }
        // With shape_axis 0 particles leave outwards, along the face normal or from the centre
        // through the corner or edge point. A volume has no such surface and uses the turned up
        // vector. Values without a branch keep the plain up vector.
        if (s == kStartShapeVolume)
            out.axis = axis == 0 ? mat4_transform_vector(kStartUp, m) : kStartUp;
        else if (axis == 0)
            out.axis = mat4_transform_vector(s == kStartShapeFaces ? normal : o, m);
        else if (axis == 1)
            out.axis = mat4_transform_vector(kStartUp, m);
    } else {
        const float p_angle = draw.between(0.0f, kStartPi);
        const float t = draw.between(-kStartPi, kStartPi);
        // Drawn for each sphere shape although only the volume uses it, so the later draws do not
        // depend on which one it is.
        const float r = draw.between(0.0f, 0.5f);
        o = particle_start_on_sphere(s == kStartShapeVolume ? r : 0.5f, t, p_angle);
        if (axis == 0)
            out.axis = mat4_transform_vector(o, m);
        else if (axis == 1)
            out.axis = mat4_transform_vector(kStartUp, m);
    }
    // The unit shape goes through m, which includes shape_scale when one is set, and is then moved
    // to the spawn position.
    out.position = vec3_add(mat4_transform_vector(o, m), p.spawn_position);
    return out;
}

// Shell members stand around the anchor; the first particle is the anchor at the emitter.
Vec3f particle_start_shell(const Emitter& e, const Particle& p, ParticleStartDraws& draw)
{
    const float j = draw.between(0.1f, 1.0f);
    const float t = draw.between(-kStartPi, kStartPi);
    const float k = draw.between(0.0f, 0.5f);
    // The particle is already counted in e.live, so 1 means it is alone. The three draws above are
    // made for the anchor as well, though it uses none.
    if (e.live == 1)
        return e.position;
    // The distance follows the particle's size, so both scales must be set before this call. A
    // start scale of 2 and a k of 0.25 give a distance of 2.
    const Vec3f point = {0.0f, 0.0f, -(p.curve_scale.x * p.start_scale.x * (k + 0.75f))};
    return fx_turn_z(fx_turn_y(point, std::asin(j)), t);
}

Vec3f particle_start_direction(const Vec3f& d, float tilt, float roll)
{
    // A helper vector whose cross product with d gives a side axis to tilt about. For d (0, 1, 0)
    // it is (1, 0, -1) and the side is (-1, 0, -1). It vanishes only at d (-1, 1, 1), where x is
    // nudged.
    Vec3f u = {d.x + 1.0f, 1.0f - d.y, d.z - 1.0f};
    if (vec3_length(u) == 0.0f)
        u.x += 1.0f;
    const Vec3f side = vec3_cross(d, u);
    const Vec3f tilted = mat4_transform_vector(d, mat4_axis_angle(side, tilt));
    // Rolling the tilted vector about d spreads the directions round a cone whose half angle is
    // the tilt.
    return vec3_normalize(mat4_transform_vector(tilted, mat4_axis_angle(d, roll)));
}

// Subtracts pi until the angle is at most pi; far angles in one step.
float particle_start_below_pi(float a)
{
    // For very large floats subtracting pi no longer changes the value, and the loop below would
    // not end. Ordinary angles take a few steps, such as 7 to 3.858 to 0.717; negative ones pass
    // unchanged.
    if (a > 1.0e6f)
        a -= kStartPi * std::ceil((a - kStartPi) / kStartPi);
    while (a > kStartPi)
        a -= kStartPi;
    return a;
}

void particle_start_motion(const Emitter& e, Particle& p, ParticleStartDraws& draw)
{
    if (e.flags & kEmitterSpin) {
        p.spin = draw.between(-kStartPi / 5.0f, kStartPi / 5.0f);
    } else if (e.flags & kEmitterHopper) {
        p.spin = draw.between(-kStartPi / 50.0f, kStartPi / 50.0f);
        p.params.x = draw.between(-1.0f, 1.0f) * 0.01f;
        p.params.z = draw.between(-1.0f, 1.0f) * 0.01f;
        // Same encoding as in particle_forces_hop: the whole part counts updates and the fraction
        // keeps the hop length, so 30 is stored as 30.30.
        p.params.y = float(fx_truncate(draw.between(26.0f, 45.0f))) * 1.01f;
    } else {
        p.spin = 0.0f;
        if (e.flags & kEmitterSwirl) {
            // The swirl strength is a product of two sines of different pace over the emitter's
            // age, with params.y as the phase. Particles started at different times therefore get
            // different strengths.
            const float t = float(e.age) * kStartPi;
            const float a = particle_start_below_pi(0.08f * t + p.params.y);
            const float b = particle_start_below_pi(0.0577f * t + 3.2f * p.params.y);
            p.params.x = std::sin(a) * std::sin(b);
        }
    }
}

Vec3f particle_start_column(const Mat4& m, int c)
{
    return {m[std::size_t(4 * c)], m[std::size_t(4 * c + 1)], m[std::size_t(4 * c + 2)]};
}

// The burst line: copies of the particle laid along the emitter's matrix, none of which
// moves; the first particle is updated last.
void particle_start_burst_line(EmitterSystem& system, Emitter& e, Particle& first, const ParticleRecord& rec,
                               ParticleStartDraws& draw)
{
    // The columns serve as plain vectors here: column 0 is the start point, column 1 the step
    // along the line, and columns 2 and 3 span the sideways scatter.
    const Vec3f c0 = particle_start_column(e.matrix, 0);
    const Vec3f s1 = vec3_scale(particle_start_column(e.matrix, 1), 0.1f);
    const Vec3f s2 = vec3_scale(particle_start_column(e.matrix, 2), 0.1f * rec.burst_radius);
    const Vec3f s3 = vec3_scale(particle_start_column(e.matrix, 3), 0.1f * rec.burst_radius);
    first.velocity = s1;
    first.position = vec3_add(c0, s1);
    Vec3f w;
    // The first particle takes step 1 and up to eight copies take steps 2 to 9. The cap is tested
    // before each copy, so from 108 live particles three are added and the count ends at 111.
    for (int i = 2; i <= kStartBurstLineLast && e.live <= kStartBurstLineCap; ++i) {
        Particle& copy = e.particles[e.next_particle];
        e.next_particle = emitter_next_free_particle(e);
        e.live += 1;
        // Overwrites the whole slot, so the copy's own velocity, position and angle have to be set
        // after it.
        copy = first;
        // Here w is still the scatter of the copy before: step 2 gets s1 alone, step 3 gets s1
        // plus the scatter of step 2.
        copy.velocity = vec3_add(s1, w);
        const float a = draw.between(-1.0f, 1.0f);
        const float b = draw.between(-1.0f, 1.0f);
        w = vec3_add(vec3_scale(s3, b), vec3_scale(s2, a));
        copy.position = vec3_add(vec3_add(c0, vec3_scale(s1, float(i))), w);
        copy.angle = draw.between(-kStartPi, kStartPi);
        particle_update(system, e, copy);
    }
    particle_update(system, e, first);
}

} // namespace

// The caller must have set the record, matrix, shape scale, spawn position and params, and already
// counted the particle in e.live.
void particle_start(EmitterSystem& system, Emitter& e, Particle& p)
{
    // An index outside the table gives the slot back and undoes the caller's count, before any
    // random draw.
    if (p.record < 0 || std::size_t(p.record) >= system.records.size()) {
        p.active = false;
        e.live -= 1;
        return;
    }
    const ParticleRecord& rec = system.records[std::size_t(p.record)];
    ParticleStartDraws draw{e.random};

    // Record lives are in seconds: a life of 2 with a jitter of 0.5 gives between 45 and 75
    // updates.
    p.age = 0;
    // Saturated; the lowest value is kept for the anchor, which would live on.
    p.life = std::max(
        fx_truncate((draw.between(-1.0f, 1.0f) * rec.life_jitter + rec.life) * kStartUpdatesPerSecond),
        kStartAnchorLife + 1);
    // Cursors only move forward, so those left by a slot's previous particle would start the new
    // one late in its curves.
    for (auto& cursor : p.cursors)
        cursor[0] = cursor[1] = 0;
    p.curve_scale = {1.0f, 1.0f, 1.0f};

    p.colour = particle_start_colour(rec, draw);

    // With a scale curve the start scale stays 1, and no draw is made for it.
    const float start_scale =
        rec.scale_curve.empty() ? draw.between(-rec.scale_jitter, rec.scale_jitter) + rec.scale : 1.0f;
    p.start_scale = {start_scale, start_scale, start_scale};

    float speed = (draw.between(-rec.speed_jitter, rec.speed_jitter) + rec.speed) / kStartUpdatesPerSecond;
    const float spread = draw.between(-rec.spread_jitter, rec.spread_jitter) + rec.spread_deg;

    Mat4 m = p.matrix;
    // A shape_scale of all zeros counts as none instead of flattening the shape. The scaled matrix
    // is local to this start; p.matrix keeps its value.
    if (!(p.shape_scale == Vec3f{})) {
        Mat4 scale;
        mat4_scale(scale, p.shape_scale.x, p.shape_scale.y, p.shape_scale.z);
        mat4_multiply(m, scale, p.matrix);
    }

    Vec3f axis = kStartUp;
    if (rec.shape == kStartShapeShell) {
        p.position = particle_start_shell(e, p, draw);
    } else {
        const ParticleStartShape shape = particle_start_shape(rec, p, m, draw);
        p.position = shape.position;
        axis = shape.axis;
    }

    // Replaces the position the shape gave but keeps its axis. If the burst offset flag is set
    // too, that position wins, as it comes later.
    if (e.flags & kEmitterSphere) {
        const float pa = draw.between(0.0f, kStartPi);
        const float t = draw.between(-kStartPi, kStartPi);
        p.position = vec3_add(mat4_transform_vector(particle_start_on_sphere(rec.burst_radius, t, pa), m),
                              p.spawn_position);
    }
    if (e.flags & kEmitterBurstOffset) {
        const float pa = draw.between(0.0f, kStartPi);
        const float t = draw.between(-kStartPi, kStartPi);
        p.position =
            vec3_add(vec3_add(e.offset, p.spawn_position),
                     mat4_transform_vector(particle_start_on_sphere(0.3f * rec.burst_radius, t, pa), m));
    }

    const float roll = draw.between(-kStartPi, kStartPi);
    const float radians = spread * kStartDegree;
    // An exact spread puts every direction on the surface of the cone; otherwise the cone is
    // filled.
    const float tilt = (e.flags & kEmitterExactSpread) ? radians : draw.between(0.0f, radians);
    const Vec3f dir = particle_start_direction(axis, tilt, roll);

    if (e.flags & kEmitterRandomSpeed)
        speed *= draw.between(0.2f, 1.0f);
    p.velocity = vec3_scale(dir, speed);

    if (e.flags & kEmitterRing) {
        // Removing the part of the velocity along the axis leaves the sideways heading, so
        // particles start on a ring and fly away from its centre. This needs the final velocity.
        const Vec3f side = vec3_sub(p.velocity, vec3_scale(axis, vec3_dot(axis, p.velocity)));
        p.position = vec3_add(p.position, vec3_scale(vec3_normalize(side), rec.burst_radius));
    }
    if (e.flags & kEmitterTrailBack)
        p.position = vec3_add(p.position, vec3_scale(e.velocity, -draw.between(0.0f, 1.0f)));

    if (rec.shape == kStartShapeShell) {
        p.kind = 2;
        if (e.live == 1) {
            // Overwrites the life drawn above, which was kept off this value so that only an
            // anchor carries it.
            p.life = kStartAnchorLife;
            p.kind = 1;
        }
    } else {
        p.kind = (e.flags & kEmitterKindNine) ? 9 : 0;
    }
    p.angle = draw.between(-kStartPi, kStartPi);
    // Spin, angle and params must be complete before the burst line copies the particle.
    particle_start_motion(e, p, draw);

    if (e.flags & kEmitterBurstLine)
        particle_start_burst_line(system, e, p, rec, draw);
    else
        particle_update(system, e, p);
}
