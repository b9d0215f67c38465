/*
 * Follows a single emitter update by update and checks what its particles draw: how long they
 * live, their colour and size curves, the billboards the flags ask for, and how forces, gravity
 * and the emitter's own movement act on them. Most tests build a record, start it at a fixed point
 * and record a copy of the billboards after each update, so index k in a trace is the state after
 * update k + 1. Thirty updates make a second, which is why a speed of 30 moves a particle by 1 and
 * a life of 1 lasts 30 updates. The force test calls the curve step directly instead.
 */
#include "battle/effects/particle_update.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "battle/effects/emitter_fixture.h"
#include "battle/effects/emitter_handles.h"
#include "battle/effects/emitter_system_update.h"
#include "battle/effects/emitters_start.h"

namespace {

constexpr Vec3f kTraceTestAt = {0.0f, 5.0f, 0.0f};

// The billboards of every update of one emitter started once at the trace point.
struct TraceRun {
    EmitterFixture fx;
    EmitterHandle handle = kNoEmitter;
    // One entry per update, appended across calls to run, so back() is always the latest one.
    std::vector<std::vector<Billboard>> updates;
    std::vector<bool> active;

    TraceRun(const ParticleRecord& rec, std::uint32_t flags, float rate_override = -1.0f)
    {
        const std::int32_t set = fx.add_single(rec, flags);
        fx.reset();
        handle = emitters_start_effect_set(*fx.system, set, kTraceTestAt, kTraceTestAt);
        // A negative override means that the emitter keeps its own rate; 0 or more replaces it
        // before the first update.
        if (rate_override >= 0.0f)
            emitter_get(*fx.system, handle)->rate_override = rate_override;
    }
    // Can be called again to continue the same trace, which lets a test move the emitter between
    // updates.
    void run(int count)
    {
        for (int k = 0; k < count; ++k) {
            emitter_system_update(*fx.system);
            updates.push_back(fx.system->billboards);
            // The only emitter started sits in slot 0 of the pool; this records whether it is
            // still in use once the update is over.
            active.push_back(fx.system->pool[0].active);
        }
    }
    Emitter& emitter() { return fx.system->pool[0]; }
};

// A rate of 0 and one burst of 1 give exactly one particle, born in the first update, so its age
// is k in update k.
ParticleRecord trace_test_single(float life)
{
    ParticleRecord rec = emitter_fixture_still(0.0f, life);
    rec.rate_curve = emitter_fixture_one_burst(1);
    return rec;
}

// False as soon as one drawn value is infinite or not a number.
bool trace_test_finite(const Billboard& b)
{
    const float values[] = {b.position.x, b.position.y, b.position.z, b.tail.x, b.tail.y, b.tail.z,
                            b.half_size,  b.red,        b.green,      b.blue,   b.alpha,  b.angle};
    for (const float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

TEST(ParticleUpdate, LifeOneIsDrawnInThirtyOneUpdates)
{
    TraceRun trace(trace_test_single(1.0f), 0);
    trace.run(34);
    for (int k = 0; k < 34; ++k) {
        // The particle is drawn at ages 0 to 30, both included, which makes 31 updates; the
        // emitter is already inactive at the end of the last of them.
        EXPECT_EQ(trace.updates[std::size_t(k)].size(), k <= 30 ? 1u : 0u) << "update " << k;
        // The emitter stopped by its rate curve retires with its particle.
        EXPECT_EQ(trace.active[std::size_t(k)], k < 30) << "update " << k;
    }
}

TEST(ParticleUpdate, ColourCurveDrivesItsByte)
{
    ParticleRecord rec = trace_test_single(1.0f);
    rec.color_r = {{0.0f, 0}, {10.0f, 255}, {-1.0f, 0}};
    rec.color_time = 1; // the age
    rec.color[1] = 0.0f;
    // Start levels are truncated to a byte too: 0.5 x 255 is 127.5 and becomes 127.
    rec.color[3] = 0.5f;
    TraceRun trace(rec, 0);
    trace.run(14);
    for (int k = 0; k < 14; ++k) {
        const Billboard& b = trace.updates[std::size_t(k)].at(0);
        // The red curve writes byte 0, which reads back as blue; red keeps its start level.
        const int level = k >= 10 ? 255 : int(25.5 * k);
        EXPECT_EQ(b.blue, float(level) / 255.0f) << "update " << k;
        EXPECT_EQ(b.red, 1.0f);
        EXPECT_EQ(b.green, 0.0f);
        EXPECT_EQ(b.alpha, 127.0f / 255.0f);
    }
    EXPECT_EQ(trace.updates[5][0].blue, 127.0f / 255.0f);
}

TEST(ParticleUpdate, ScaleCurveSizesTheBillboard)
{
    ParticleRecord rec = trace_test_single(1.0f);
    rec.scale = 9.0f; // unused with a scale curve
    // The half size is half the curve's value: at age 1 the curve gives 3 and the billboard 1.5,
    // and from age 4 on it holds 6 and 3.
    rec.scale_curve = {{0.0f, 2.0f}, {4.0f, 6.0f}, {-1.0f, 0.0f}};
    rec.scale_time = 1;
    TraceRun trace(rec, 0);
    trace.run(6);
    const float expected[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f};
    for (int k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ(trace.updates[std::size_t(k)].at(0).half_size, expected[k]) << "update " << k;
}

struct FlagBillboardCase {
    const char* name;
    std::uint32_t flags;
    std::vector<std::int32_t> kinds;
    // One update's travel is 1 here, so 1.0 stands a whole step back and 0.2 a fifth of it. In the
    // case with both 0x100 and 0x400 the long streak wins.
    float back; // how far the second billboard stands back along the velocity
    float half_size;
};

TEST(ParticleUpdate, BillboardsOfTheFlags)
{
    const FlagBillboardCase cases[] = {
        {"plain", 0x0, {0}, 0.0f, 0.5f},
        {"kind nine", 0x40000, {9}, 0.0f, 0.5f},
        {"long streak", 0x100, {3, 4}, 1.0f, 0.5f},
        {"wide streak", 0x200, {5, 6}, 1.0f, 0.5f},
        {"short streak", 0x400, {5, 6}, 0.2f, 0.5f},
        {"long and short", 0x500, {3, 4}, 1.0f, 0.5f},
        {"hidden", 0x100000, {}, 0.0f, 0.0f},
        {"hopper, small", 0x20000, {0}, 0.0f, 0.3f},
    };
    for (const FlagBillboardCase& c : cases) {
        ParticleRecord rec = trace_test_single(1.0f);
        rec.speed = 30.0f; // one a update, straight up
        rec.texture = 7;
        rec.draw_flag = 3;
        TraceRun trace(rec, c.flags);
        trace.run(1);
        const std::vector<Billboard>& got = trace.updates[0];
        // Has to stop the test on a mismatch, since the loop below indexes the expected kinds by
        // the billboards drawn. The hidden case draws none and is finished here.
        ASSERT_EQ(got.size(), c.kinds.size()) << c.name;
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].kind, c.kinds[k]) << c.name;
            EXPECT_EQ(got[k].cell, 7) << c.name;
            EXPECT_TRUE(got[k].draw_flag) << c.name;
            EXPECT_FLOAT_EQ(got[k].half_size, c.half_size) << c.name;
        }
        // In a streak the second billboard is shifted as a whole, so its position and tail stand
        // back by the same distance.
        if (got.size() == 2) {
            EXPECT_NEAR(got[0].position.y - got[1].position.y, c.back, 1e-5f) << c.name;
            EXPECT_NEAR(got[0].tail.y - got[1].tail.y, c.back, 1e-5f) << c.name;
        } else if (got.size() == 1 && !(c.flags & 0x20000)) {
            // A single billboard has its tail at the particle's previous position, one update's
            // travel below.
            EXPECT_FLOAT_EQ(got[0].position.y - got[0].tail.y, 1.0f) << c.name;
        }
    }
}

TEST(ParticleUpdate, HopperSizeFollowsTheSizeFlags)
{
    // Only the second flag on its own enlarges the billboard; once the first is set, the second
    // makes no difference.
    const struct {
        bool first;
        bool second;
        float half_size;
    } cases[] = {{false, false, 0.3f}, {false, true, 0.85f}, {true, true, 0.3f}, {true, false, 0.3f}};
    for (const auto& c : cases) {
        TraceRun trace(trace_test_single(1.0f), 0x20000);
        // Set after the start but before the update, which reads the flags as it builds the
        // billboards.
        trace.fx.system->size_flags[0] = c.first;
        trace.fx.system->size_flags[1] = c.second;
        trace.run(1);
        EXPECT_FLOAT_EQ(trace.updates[0].at(0).half_size, c.half_size) << c.first << c.second;
    }
}

TEST(ParticleUpdate, NoSpeedMaxStopsButTheParticleFollowsItsEmitter)
{
    ParticleRecord rec = trace_test_single(2.0f);
    rec.speed = 60.0f;
    // A maximum of 0 is a real limit and not "no limit": the speed of 60 would lift the particle
    // by 2 an update, yet y stays at 5.
    rec.speed_max = 0.0f;
    TraceRun trace(rec, 0);
    std::vector<float> xs;
    for (int k = 0; k < 4; ++k) {
        emitter_set_position(*trace.fx.system, trace.handle, {float(k), 5.0f, 0.0f});
        trace.run(1);
        xs.push_back(trace.updates.back().at(0).position.x);
        EXPECT_FLOAT_EQ(trace.updates.back()[0].position.y, 5.0f);
    }
    // The emitter moves 1 an update from the second on; the particle follows from its age 1.
    EXPECT_EQ(xs, (std::vector<float>{0.0f, 1.0f, 2.0f, 3.0f}));
    ParticleRecord still = rec;
    // Flag 0x2000 detaches the particle from its emitter, so the same movement leaves x at 0.
    TraceRun apart(still, 0x2000);
    for (int k = 0; k < 3; ++k) {
        emitter_set_position(*apart.fx.system, apart.handle, {float(k), 5.0f, 0.0f});
        apart.run(1);
        EXPECT_EQ(apart.updates.back().at(0).position.x, 0.0f);
    }
}

TEST(ParticleUpdate, ShellAnchorLivesWhileMembersDo)
{
    ParticleRecord rec = emitter_fixture_still(0.0f, 0.1f); // members live 3 updates past the start
    rec.shape = 5;
    // A burst of two gives one anchor and one member.
    rec.rate_curve = emitter_fixture_one_burst(2);
    TraceRun trace(rec, 0);
    trace.run(7);
    // The member is drawn in updates 0 to 3. The anchor outlasts it by one update, being drawn
    // alone in update 4, at the end of which the emitter is inactive.
    const std::vector<std::size_t> counts = {2, 2, 2, 2, 1, 0, 0};
    for (std::size_t k = 0; k < counts.size(); ++k)
        EXPECT_EQ(trace.updates[k].size(), counts[k]) << "update " << k;
    EXPECT_EQ(trace.updates[0][0].kind, 1);
    EXPECT_EQ(trace.updates[0][1].kind, 2);
    EXPECT_EQ(trace.updates[4][0].kind, 1);
    EXPECT_FALSE(trace.active[4]);
}

struct FiniteCase {
    const char* name;
    ParticleRecord rec;
};

// The default record (what id gaps give): mass 0 used to divide the forces by zero.
TEST(ParticleUpdate, AnAllZeroRecordGivesFiniteParticles)
{
    // The mass is left at its default of 0 while both forces and gravity are switched on, so the
    // division by mass is really reached.
    ParticleRecord pushed;
    pushed.life = 1.0f;
    pushed.force_b = 1.0f;
    pushed.forces[0] = 1.0f;
    pushed.force_a = 2.0f;
    pushed.forces[3] = 1.0f;
    pushed.speed_max = 100.0f;
    pushed.gravity[3] = 9.8f;
    ParticleRecord radial = pushed;
    radial.force_b_radial = true;
    radial.force_b_range = 100.0f;
    const FiniteCase cases[] = {
        {"all zero", ParticleRecord{}}, {"mass 0 with forces", pushed}, {"mass 0, radial", radial}};
    for (const FiniteCase& c : cases) {
        // The record has no rate of its own, so the override supplies 30 a second, one particle an
        // update.
        TraceRun trace(c.rec, 0, 30.0f);
        trace.run(10);
        std::size_t drawn = 0;
        for (const std::vector<Billboard>& update : trace.updates) {
            for (const Billboard& b : update)
                EXPECT_TRUE(trace_test_finite(b)) << c.name;
            drawn += update.size();
        }
        // At least one billboard an update must have been drawn, otherwise the check for finite
        // values would have had nothing to look at.
        EXPECT_GE(drawn, 10u) << c.name;
    }
}

// Force B along x, f = 1 x (0 + 1800) with no jitter, divides by mass x 900: a mass of 3
// gives 1800 / 2700, a negative mass pushes the other way (1800 / -1800), and only a mass of
// 0 (which would divide by 0) takes the floor 0.0001: 1800 / 0.09. Drag is 0 throughout.
TEST(ParticleUpdate, ForcesDivideByTheCurvesMassAndOnlyNoMassTakesTheFloor)
{
    const struct {
        float mass;
        float velocity_x;
    } cases[] = {{3.0f, 1800.0f / 2700.0f}, {-2.0f, -1.0f}, {0.0f, 20000.0f}};
    for (const auto& c : cases) {
        // No emitter is started and no update runs: one call on a fresh particle at rest leaves
        // the force as the only source of its velocity.
        auto system = std::make_unique<EmitterSystem>();
        Emitter& e = system->pool[0];
        e.force_b_direction = {1.0f, 0.0f, 0.0f};
        Particle p;
        ParticleRecord rec;
        rec.mass = c.mass;
        rec.force_b = 1.0f;
        rec.forces[0] = 1800.0f;
        rec.force_a_off = true;
        particle_apply_curves(*system, e, p, rec);
        // The tolerance is relative because the results range from below 1 to 20000, where a float
        // cannot hold a small fixed error.
        EXPECT_NEAR(p.velocity.x, c.velocity_x, std::fabs(c.velocity_x) * 1e-5f) << c.mass;
        EXPECT_EQ(p.velocity.y, 0.0f) << c.mass;
        EXPECT_EQ(p.velocity.z, 0.0f) << c.mass;
    }
}

TEST(ParticleUpdate, LivesOutOfRangeSaturate)
{
    // Converting a float outside the range of a 32-bit integer, or one that is not a number, is
    // undefined in C++, so such lives must be clamped first. The lower clamp is one above
    // INT32_MIN because that value is the start life of a shell's anchor, which would keep the
    // particle alive.
    const struct {
        float life;
        std::int32_t expected;
        std::size_t drawn_second; // billboards of the second update
    } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0, 0},
        {1.0e30f, INT32_MAX, 1},
        {std::numeric_limits<float>::infinity(), INT32_MAX, 1},
        // Not the anchor's mark: a very negative life dies at once.
        {-1.0e30f, INT32_MIN + 1, 0},
    };
    for (const auto& c : cases) {
        TraceRun trace(trace_test_single(c.life), 0);
        trace.run(2);
        // The slot keeps its life after the particle has died, so it can still be read after the
        // second update.
        EXPECT_EQ(trace.emitter().particles[0].life, c.expected) << c.life;
        EXPECT_EQ(trace.updates[0].size(), 1u) << c.life;
        EXPECT_EQ(trace.updates[1].size(), c.drawn_second) << c.life;
    }
}

TEST(ParticleUpdate, GravityPullsDownPerUpdateSquared)
{
    ParticleRecord rec = trace_test_single(2.0f);
    rec.gravity_off = false;
    // Acceleration is divided by 30 x 30, so 900 becomes 1. The velocity changes before the
    // position does; otherwise the first update would leave the particle at 5 and not at 4.
    rec.gravity[3] = 900.0f; // 1 an update squared
    TraceRun trace(rec, 0);
    trace.run(3);
    // Velocity after each update -1, -2, -3: the particle falls 1, 3, 6.
    EXPECT_FLOAT_EQ(trace.updates[0][0].position.y, 4.0f);
    EXPECT_FLOAT_EQ(trace.updates[1][0].position.y, 2.0f);
    EXPECT_FLOAT_EQ(trace.updates[2][0].position.y, -1.0f);
}

} // namespace
