/*
 * Runs one emitter through its first update and checks where its particles start and which way
 * they leave. A record picks the start shape, the emission axis and the speed, while the flags
 * pick the burst placements; the emitter is started at a fixed spawn point, given its matrix and
 * then updated, which creates the particles. Since the positions are random, the tests check a
 * property that must hold for every live particle, such as lying on a face of the unit box,
 * instead of exact points. Offsets are taken from the previous position, which after one update
 * still holds the start point.
 */
#include "battle/effects/particle_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "battle/effects/emitter_fixture.h"
#include "battle/effects/emitter_handles.h"
#include "battle/effects/emitter_system_update.h"
#include "battle/effects/emitters_start.h"
#include "model/vec3_ops.h"

namespace {

// The three coordinates differ and none is 0, so a dropped spawn point or a swapped axis shows up
// in the offsets.
constexpr Vec3f kShapeTestSpawn = {10.0f, 20.0f, 30.0f};
constexpr float kShapeTestTolerance = 1e-4f;

bool shape_test_near(float a, float b)
{
    return std::fabs(a - b) <= kShapeTestTolerance;
}

// Unscaled shapes are one unit across and centred on the spawn point, so a coordinate runs from
// -0.5 to 0.5.
bool shape_test_within(float a)
{
    return std::fabs(a) <= 0.5f + kShapeTestTolerance;
}

bool shape_test_on_face(float a)
{
    return shape_test_near(std::fabs(a), 0.5f);
}

// Counts the coordinates that lie at 0.5 or -0.5: a box corner has 3, a point on an edge at least
// 2 and one on a face at least 1. For example (0.5, -0.5, 0.1) gives 2.
int shape_test_faces(const Vec3f& o)
{
    return int(shape_test_on_face(o.x)) + int(shape_test_on_face(o.y)) + int(shape_test_on_face(o.z));
}

// One emitter of the record and flags, started at the spawn point and updated once.
struct ShapeTestRun {
    // Owns the system that the emitter pointer below refers to, so that pointer is good only as
    // long as this run.
    EmitterFixture fx;
    Emitter* emitter = nullptr;

    ShapeTestRun(const ParticleRecord& rec, std::uint32_t flags, const Mat4& matrix = kFxIdentity)
    {
        const std::int32_t set = fx.add_single(rec, flags);
        fx.reset();
        const EmitterHandle h = emitters_start_effect_set(*fx.system, set, kShapeTestSpawn, kShapeTestSpawn);
        // The matrix has to be in place before the update, because the update creates the
        // particles and places them with it.
        emitter_set_matrix(*fx.system, h, matrix);
        emitter = emitter_get(*fx.system, h);
        emitter_system_update(*fx.system);
    }
    // The start offsets from the spawn point of the live particles.
    std::vector<Vec3f> offsets() const
    {
        std::vector<Vec3f> out;
        for (const Particle& p : emitter->particles)
            if (p.active)
                out.push_back(vec3_sub(p.previous_position, kShapeTestSpawn));
        return out;
    }
};

ParticleRecord shape_test_record(std::int32_t shape, std::int32_t kind, std::int32_t axis, float speed = 0.0f)
{
    ParticleRecord rec = emitter_fixture_still(3000.0f); // 100 in the first update
    rec.shape = shape;
    rec.shape_kind = kind;
    rec.shape_axis = axis;
    rec.speed = speed;
    return rec;
}

struct ShapeCase {
    const char* name;
    std::int32_t shape;
    std::int32_t kind;
    // Takes the offset from the spawn point and tells whether a particle of this shape may start
    // there.
    bool (*holds)(const Vec3f& o);
};

TEST(ParticleStart, StartShapes)
{
    const ShapeCase cases[] = {
        {"point", 0, 0, [](const Vec3f& o) { return o == Vec3f{}; }},
        {"no shape (4) starts at the spawn point", 4, 2, [](const Vec3f& o) { return o == Vec3f{}; }},
        {"variant 1 starts at the spawn point", 2, 1, [](const Vec3f& o) { return o == Vec3f{}; }},
        {"variant 6 starts at the spawn point", 2, 6, [](const Vec3f& o) { return o == Vec3f{}; }},
        {"square corners", 0, 2,
         [](const Vec3f& o) { return shape_test_on_face(o.x) && o.y == 0.0f && shape_test_on_face(o.z); }},
        {"square edges", 1, 2,
         [](const Vec3f& o) {
             // On an edge one coordinate is pinned to 0.5 or -0.5 while the other is free within
             // the square.
             return o.y == 0.0f && ((shape_test_on_face(o.x) && shape_test_within(o.z)) ||
                                    (shape_test_on_face(o.z) && shape_test_within(o.x)));
         }},
        {"square area", 2, 2,
         [](const Vec3f& o) { return shape_test_within(o.x) && o.y == 0.0f && shape_test_within(o.z); }},
        {"circle rim", 0, 3,
         [](const Vec3f& o) { return o.y == 0.0f && shape_test_near(o.x * o.x + o.z * o.z, 0.25f); }},
        {"circle disc", 1, 3,
         [](const Vec3f& o) { return o.y == 0.0f && o.x * o.x + o.z * o.z <= 0.25f + kShapeTestTolerance; }},
        {"box corners", 0, 4, [](const Vec3f& o) { return shape_test_faces(o) == 3; }},
        {"box edges", 1, 4,
         [](const Vec3f& o) {
             return shape_test_faces(o) >= 2 && shape_test_within(o.x) && shape_test_within(o.y) &&
                    shape_test_within(o.z);
         }},
        {"box faces", 2, 4,
         [](const Vec3f& o) {
             return shape_test_faces(o) >= 1 && shape_test_within(o.x) && shape_test_within(o.y) &&
                    shape_test_within(o.z);
         }},
        {"box volume", 3, 4,
         [](const Vec3f& o) {
             return shape_test_within(o.x) && shape_test_within(o.y) && shape_test_within(o.z);
         }},
        {"sphere surface", 0, 5, [](const Vec3f& o) { return shape_test_near(vec3_length(o), 0.5f); }},
        {"sphere volume", 3, 5, [](const Vec3f& o) { return vec3_length(o) <= 0.5f + kShapeTestTolerance; }},
    };
    for (const ShapeCase& c : cases) {
        // With a speed of 0 only the start shape matters, and the axis plays no part in the
        // offsets.
        ShapeTestRun run(shape_test_record(c.shape, c.kind, 2), 0);
        const std::vector<Vec3f> offsets = run.offsets();
        ASSERT_EQ(offsets.size(), 100u) << c.name;
        bool spread = false;
        for (const Vec3f& o : offsets) {
            EXPECT_TRUE(c.holds(o)) << c.name << ": " << o.x << " " << o.y << " " << o.z;
            spread = spread || !(o == offsets[0]);
        }
        // A shape that excludes its own centre must also scatter its particles, or a start that
        // put them all on one corner would pass. Shapes that accept the centre, such as the point
        // or the volumes, skip this check.
        if (!c.holds(Vec3f{})) {
            EXPECT_TRUE(spread) << c.name << " puts every particle on one point";
        }
    }
}

TEST(ParticleStart, ShapeScaleAndMatrixPlaceTheShape)
{
    ParticleRecord rec = shape_test_record(0, 4, 2);
    // These three entries scale the shape along x, y and z, giving half extents of 1, 2 and 3
    // before the matrix turns them.
    rec.emitter_setup[6] = 2.0f;
    rec.emitter_setup[7] = 4.0f;
    rec.emitter_setup[8] = 6.0f;
    Mat4 quarter;
    mat4_rotation_z(quarter, std::numbers::pi_v<float> / 2.0f);
    ShapeTestRun run(rec, 0, quarter);
    // Corners of the 2 x 4 x 6 box, then turned a quarter about z: x from -y, y from x.
    for (const Vec3f& o : run.offsets()) {
        EXPECT_TRUE(shape_test_near(std::fabs(o.x), 2.0f)) << o.x;
        EXPECT_TRUE(shape_test_near(std::fabs(o.y), 1.0f)) << o.y;
        EXPECT_TRUE(shape_test_near(std::fabs(o.z), 3.0f)) << o.z;
    }
}

struct AxisCase {
    const char* name;
    std::int32_t shape;
    std::int32_t kind;
    std::int32_t axis;
    bool turned; // the emitter matrix a quarter turn about z
    // Maps a particle's start offset to the unit direction it should leave in; the fixed
    // directions ignore the offset.
    Vec3f (*expected)(const Vec3f& o);
};

Vec3f axis_test_up(const Vec3f&)
{
    return {0.0f, 1.0f, 0.0f};
}

// Up, (0, 1, 0), after a quarter turn about z. Cases marked as turned that still expect plain up
// show axes which the emitter matrix does not affect.
Vec3f axis_test_turned_up(const Vec3f&)
{
    return {-1.0f, 0.0f, 0.0f};
}

Vec3f axis_test_outward(const Vec3f& o)
{
    return vec3_normalize(o);
}

// Gives the outward normal of the box face the offset lies on: (-0.5, 0.1, 0.2) gives (-1, 0, 0).
// On an edge x is taken before y, and z is what remains when neither of them is on a face.
Vec3f axis_test_face_normal(const Vec3f& o)
{
    if (shape_test_on_face(o.x))
        return {o.x > 0 ? 1.0f : -1.0f, 0, 0};
    if (shape_test_on_face(o.y))
        return {0, o.y > 0 ? 1.0f : -1.0f, 0};
    return {0, 0, o.z > 0 ? 1.0f : -1.0f};
}

// No spread: every particle leaves along the emission axis of its shape.
TEST(ParticleStart, EmissionAxes)
{
    const AxisCase cases[] = {
        {"point, axis 0", 0, 0, 0, false, axis_test_up},
        {"point, axis 0, turned", 0, 0, 0, true, axis_test_turned_up},
        {"point, axis 1, turned", 0, 0, 1, true, axis_test_turned_up},
        {"point, axis 2, turned", 0, 0, 2, true, axis_test_up},
        {"square area, axis 0, turned", 2, 2, 0, true, axis_test_turned_up},
        {"box corners, axis 0", 0, 4, 0, false, axis_test_outward},
        {"box corners, axis 1, turned", 0, 4, 1, true, axis_test_turned_up},
        {"box edges, axis 0", 1, 4, 0, false, axis_test_outward},
        {"box faces, axis 0", 2, 4, 0, false, axis_test_face_normal},
        {"box volume, axis 0, turned", 3, 4, 0, true, axis_test_turned_up},
        {"box volume, axis 1, turned", 3, 4, 1, true, axis_test_up},
        {"sphere, axis 0", 0, 5, 0, false, axis_test_outward},
        {"sphere, axis 1, turned", 0, 5, 1, true, axis_test_turned_up},
        {"shell", 5, 0, 0, true, axis_test_up},
    };
    Mat4 quarter;
    mat4_rotation_z(quarter, std::numbers::pi_v<float> / 2.0f);
    for (const AxisCase& c : cases) {
        // A speed of 30 is one unit an update, so the velocity can be compared with a unit
        // direction directly.
        ShapeTestRun run(shape_test_record(c.shape, c.kind, c.axis, 30.0f), 0,
                         c.turned ? quarter : kFxIdentity);
        int checked = 0;
        for (const Particle& p : run.emitter->particles) {
            // Kind 1 is the shell's anchor, which does not leave along the axis as the members do.
            if (!p.active || p.kind == 1)
                continue;
            const Vec3f d = c.expected(vec3_sub(p.previous_position, kShapeTestSpawn));
            EXPECT_NEAR(p.velocity.x, d.x, 1e-4f) << c.name;
            EXPECT_NEAR(p.velocity.y, d.y, 1e-4f) << c.name;
            EXPECT_NEAR(p.velocity.z, d.z, 1e-4f) << c.name;
            ++checked;
        }
        // An update starts 100 particles and a shell loses one of them to its anchor, hence 99;
        // without this bound a run with no live particles would pass.
        EXPECT_GE(checked, 99) << c.name;
    }
}

TEST(ParticleStart, ShellMembersStandAroundTheAnchor)
{
    ParticleRecord rec = shape_test_record(5, 0, 2);
    ShapeTestRun run(rec, 0);
    const Particle& anchor = run.emitter->particles[0];
    EXPECT_EQ(anchor.kind, 1);
    EXPECT_EQ(anchor.life, INT32_MAX); // lived past its start life of -2^31
    EXPECT_EQ(anchor.previous_position, kShapeTestSpawn);
    for (int k = 1; k < 100; ++k) {
        const Particle& p = run.emitter->particles[k];
        EXPECT_EQ(p.kind, 2);
        // Measured from the origin and not from the spawn point: a member holds its place relative
        // to the anchor. The spawn point itself is about 37 from the origin, so a world position
        // could not fall in this range.
        const float r = vec3_length(p.previous_position);
        EXPECT_GE(r, 0.75f - kShapeTestTolerance);
        EXPECT_LE(r, 1.25f + kShapeTestTolerance);
    }
    // Shell billboards have no tail of their own.
    for (const Billboard& b : run.fx.system->billboards)
        EXPECT_EQ(b.tail, b.position);
}

TEST(ParticleStart, BurstOffsetOverridesTheBurstSphere)
{
    ParticleRecord rec = shape_test_record(0, 0, 2);
    rec.burst_radius = 10.0f;
    // With a burst radius of 10, flag 0x40 puts the particles on a sphere of that radius around
    // the spawn point. Flag 0x800 uses a sphere of radius 3 around the emitter's own offset, and
    // it wins when both are set.
    const struct {
        std::uint32_t flags;
        bool around_offset;
        float radius;
    } cases[] = {{0x40, false, 10.0f}, {0x800, true, 3.0f}, {0x40 | 0x800, true, 3.0f}};
    for (const auto& c : cases) {
        ShapeTestRun run(rec, c.flags);
        const Vec3f centre =
            c.around_offset ? vec3_add(run.emitter->offset, kShapeTestSpawn) : kShapeTestSpawn;
        if (c.around_offset) {
            // The emitter's own random offset, 0.2 to 1 burst radius out.
            EXPECT_GE(vec3_length(run.emitter->offset), 2.0f - kShapeTestTolerance);
            EXPECT_LE(vec3_length(run.emitter->offset), 10.0f + kShapeTestTolerance);
        }
        for (const Particle& p : run.emitter->particles) {
            if (p.active) {
                EXPECT_NEAR(vec3_length(vec3_sub(p.previous_position, centre)), c.radius, 1e-3f) << c.flags;
            }
        }
    }
}

TEST(ParticleStart, BurstLineLaysNineStillParticles)
{
    ParticleRecord rec = emitter_fixture_still(0.0f);
    // The rate is 0, so the particles come from the burst alone; with flag 0x1000 a burst of one
    // yields nine.
    rec.rate_curve = emitter_fixture_one_burst(1);
    rec.burst_radius = 5.0f;
    ShapeTestRun run(rec, 0x1000);
    EXPECT_EQ(run.emitter->live, 9);
    std::vector<float> heights;
    for (const Particle& p : run.emitter->particles) {
        if (!p.active)
            continue;
        // Laid along the matrix's columns: x from column 0, y in steps of column 1 / 10, z
        // jittered by column 2 times the burst radius / 10.
        EXPECT_FLOAT_EQ(p.position.x, 1.0f);
        EXPECT_LE(std::fabs(p.position.z), 1.0f);
        heights.push_back(p.position.y);
    }
    ASSERT_EQ(heights.size(), 9u);
    // Sorting leaves the test independent of which slot got which step; the heights should then
    // read 0.1, 0.2 and so on to 0.9.
    std::sort(heights.begin(), heights.end());
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(heights[std::size_t(i)], 0.1f * float(i + 1), 1e-6f);
    // None of them moves.
    emitter_system_update(*run.fx.system);
    // A second update copies the position into the previous one, so the two are equal only if the
    // particle stayed put.
    for (const Particle& p : run.emitter->particles) {
        if (p.active) {
            EXPECT_EQ(p.position, p.previous_position);
        }
    }
}

} // namespace
