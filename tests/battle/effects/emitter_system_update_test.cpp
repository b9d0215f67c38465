/*
 * Runs the emitter system update by update and checks how many particles are released, when
 * emitters stop and retire, and that runs repeat. EmitterFixture builds the tables, and its reset
 * must come after they are filled and before any start. Starting an effect set claims pool slots;
 * each update then releases and ages particles and leaves the billboards of that update behind.
 * Rates are per second with 30 updates to the second, while rate curve times count updates.
 */
#include "battle/effects/emitter_system_update.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "battle/effects/emitter_fixture.h"
#include "battle/effects/emitter_handles.h"
#include "battle/effects/emitter_next_free_particle.h"
#include "battle/effects/emitters_start.h"

namespace {

constexpr Vec3f kUpdateTestAt = {0.0f, 1.0f, 0.0f};

// Counts the flags themselves, as an independent check on the live counter the update maintains.
int update_test_active_particles(const Emitter& e)
{
    int n = 0;
    for (const Particle& p : e.particles)
        n += p.active ? 1 : 0;
    return n;
}

// Particles released in each of the first updates of one emitter at the rate.
std::vector<int> update_test_releases(float rate, int updates)
{
    EmitterFixture fx;
    const std::int32_t set = fx.add_single(emitter_fixture_still(rate), 0);
    fx.reset();
    emitters_start_effect_set(*fx.system, set, kUpdateTestAt, kUpdateTestAt);
    std::vector<int> out;
    int before = 0;
    for (int k = 0; k < updates; ++k) {
        emitter_system_update(*fx.system);
        out.push_back(fx.system->pool[0].live - before);
        before = fx.system->pool[0].live;
    }
    return out;
}

TEST(EmitterSystemUpdate, RateThirtyReleasesOneAnUpdate)
{
    EXPECT_EQ(update_test_releases(30.0f, 6), (std::vector<int>{1, 1, 1, 1, 1, 1}));
}

TEST(EmitterSystemUpdate, RateFortyFiveReleasesOneThenTwo)
{
    // 45 a second is 1.5 an update. The first releases 1 and carries 0.5, the second has 0.5 + 1.5
    // = 2 and releases both, and the pattern repeats.
    EXPECT_EQ(update_test_releases(45.0f, 6), (std::vector<int>{1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(update_test_releases(15.0f, 4), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(update_test_releases(0.0f, 3), (std::vector<int>{0, 0, 0}));
    // A negative rate releases nothing, just like zero.
    EXPECT_EQ(update_test_releases(-30.0f, 3), (std::vector<int>{0, 0, 0}));
}

TEST(EmitterSystemUpdate, RateOverrideReplacesTheRecordsRate)
{
    EmitterFixture fx;
    const std::int32_t set = fx.add_single(emitter_fixture_still(30.0f), 0);
    fx.reset();
    const EmitterHandle h = emitters_start_effect_set(*fx.system, set, kUpdateTestAt, kUpdateTestAt);
    // Set after the start and before the first update, so it already applies there: 90 / 30 = 3
    // particles where the record's rate would give 1.
    emitter_get(*fx.system, h)->rate_override = 90.0f;
    emitter_system_update(*fx.system);
    EXPECT_EQ(fx.system->pool[0].live, 3);
}

TEST(EmitterSystemUpdate, RateCurveEndingAtZeroStopsThenRetires)
{
    EmitterFixture fx;
    ParticleRecord rec = emitter_fixture_still(0.0f, 0.1f); // lives 3 updates past its start
    rec.rate_curve = {{0.0f, 30.0f}, {2.0f, 30.0f}, {3.0f, 0.0f}, {-1.0f, 0.0f}};
    const std::int32_t set = fx.add_single(rec, 0);
    fx.reset();
    emitters_start_effect_set(*fx.system, set, kUpdateTestAt, kUpdateTestAt);
    // The reference stays valid after the emitter retires, because the slot remains in the pool
    // and only its active flag drops.
    const Emitter& e = fx.system->pool[0];
    std::vector<int> live;
    std::vector<int> emitting;
    std::vector<bool> active;
    for (int k = 0; k < 10; ++k) {
        emitter_system_update(*fx.system);
        live.push_back(e.live);
        // Bit 0 of state means the emitter still releases; active lasts longer, until its last
        // particle is gone.
        emitting.push_back(int(e.state & 1));
        active.push_back(e.active);
    }
    // Ages 0 to 2 release one each (age 3 interpolates to 0), age 4 runs past the end; each
    // particle dies in the third update after its start.
    EXPECT_EQ(live, (std::vector<int>{1, 2, 3, 2, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(emitting, (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(active, (std::vector<bool>{true, true, true, true, true, false, false, false, false, false}));
}

TEST(EmitterSystemUpdate, TheCapEmptiesTheAccumulator)
{
    EmitterFixture fx;
    // 3000 a second is 100 an update, so the second update would reach 200.
    const std::int32_t set = fx.add_single(emitter_fixture_still(3000.0f), 0);
    fx.reset();
    emitters_start_effect_set(*fx.system, set, kUpdateTestAt, kUpdateTestAt);
    const Emitter& e = fx.system->pool[0];
    emitter_system_update(*fx.system);
    EXPECT_EQ(e.live, 100);
    EXPECT_EQ(e.accumulator, 0.0f);
    emitter_system_update(*fx.system);
    // Only 11 more fit under the cap of 111, and the 89 left over are discarded instead of being
    // released later as places come free.
    EXPECT_EQ(e.live, 111);
    EXPECT_EQ(e.accumulator, 0.0f);
    // One billboard for each live particle.
    EXPECT_EQ(fx.system->billboards.size(), 111u);
}

TEST(EmitterSystemUpdate, NextFreeParticleOfAFullRingIsTheSlotAfterTheCursor)
{
    Emitter e;
    for (Particle& p : e.particles)
        p.active = true;
    e.next_particle = 40;
    // The search begins one past the cursor and wraps from 111 to 0, so the ring has 112 slots.
    // When none is free it still returns a slot, one that is in use. The cap of 111 live particles
    // leaves one free.
    EXPECT_EQ(emitter_next_free_particle(e), 41);
    e.next_particle = 111;
    EXPECT_EQ(emitter_next_free_particle(e), 0);
    e.particles[45].active = false;
    e.next_particle = 40;
    // Slots 41 to 44 are in use and are passed over.
    EXPECT_EQ(emitter_next_free_particle(e), 45);
}

// Random effects with random rates, lives and flags started over random updates: no emitter
// ever has more than 111 live particles, and live counts its active particles.
TEST(EmitterSystemUpdate, NeverMoreThan111LiveOverRandomStarts)
{
    // A fixed seed repeats the generator's sequence, but the float distribution may differ between
    // standard libraries, so the checks must hold for any values drawn.
    std::mt19937 gen(20261216);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const std::uint32_t flag_choices[] = {0x0,     0x4,     0x8,     0x10,    0x20,    0x40,   0x80,
                                          0x100,   0x400,   0x800,   0x1000,  0x2000,  0x4000, 0x8000,
                                          0x10000, 0x20000, 0x40000, 0x80000, 0x100000};
    EmitterFixture fx;
    for (int r = 0; r < 12; ++r) {
        // Up to 6000 a second is 200 an update, so many of these emitters run into the cap.
        ParticleRecord rec = emitter_fixture_still(unit(gen) * 6000.0f, unit(gen) * 8.0f);
        rec.gravity_off = r % 3 == 0;
        rec.gravity[3] = 9.8f;
        rec.force_a_off = r % 2 == 0;
        rec.force_a = 2.0f;
        rec.forces[3] = 1.0f;
        rec.shape = r % 6;
        // Pairs the two settings in opposite order: r = 1 gives shape 1 with kind 5, r = 2 gives 2
        // with 4.
        rec.shape_kind = (r * 5) % 6;
        rec.speed = 3.0f;
        rec.burst_radius = 2.0f;
        rec.life_jitter = 1.0f;
        rec.emitter_setup[10] = 200.0f;
        if (r % 4 == 1)
            rec.rate_curve = {{0.0f, 9000.0f}, {20.0f, 0.0f}, {-1.0f, 0.0f}};
        std::vector<EffectEmitter> rows;
        for (int k = 0; k < 1 + r % 3; ++k) {
            std::uint32_t flags = 0x2;
            for (int f = 0; f < 3; ++f)
                flags |= flag_choices[gen() % std::size(flag_choices)];
            rows.push_back({flags, fx.add_record(rec)});
        }
        // One set per pass, so the set numbers are 0 to 11, matching the gen() % 12 below.
        fx.add_set({fx.add_effect(rows)});
    }
    fx.reset();
    for (int update = 0; update < 400; ++update) {
        for (int s = 0; s < 3; ++s) {
            if (gen() % 4 == 0) {
                const Vec3f at = {unit(gen) * 10.0f, unit(gen) * 10.0f, unit(gen) * 10.0f};
                emitters_start_effect_set(*fx.system, std::int32_t(gen() % 12), at, at);
            }
        }
        emitter_system_update(*fx.system);
        for (const Emitter& e : fx.system->pool) {
            if (!e.active)
                continue;
            ASSERT_LE(e.live, 111) << "update " << update;
            ASSERT_EQ(e.live, update_test_active_particles(e)) << "update " << update;
        }
    }
}

TEST(EmitterSystemUpdate, TheSameStartsAfterAResetGiveTheSameParticles)
{
    EmitterFixture fx;
    ParticleRecord rec = emitter_fixture_still(200.0f, 2.0f);
    rec.speed = 6.0f;
    rec.speed_jitter = 3.0f;
    rec.spread_deg = 40.0f;
    rec.gravity_off = false;
    rec.gravity[3] = 9.8f;
    rec.shape = 3;
    rec.shape_kind = 5;
    const std::int32_t set = fx.add_single(rec, 0x40);
    // The reset restores the seed and clears what the previous run left in the pool; without it
    // the second run would draw other random numbers.
    const auto run = [&] {
        fx.reset();
        std::vector<Billboard> all;
        for (int k = 0; k < 20; ++k) {
            if (k % 5 == 0)
                emitters_start_effect_set(*fx.system, set, {float(k), 0, 0}, {float(k), 0, 0});
            emitter_system_update(*fx.system);
            // Gathers the billboards of each update, because the next one replaces them; a
            // difference in any of the 20 updates then shows.
            all.insert(all.end(), fx.system->billboards.begin(), fx.system->billboards.end());
        }
        return all;
    };
    const std::vector<Billboard> first = run();
    // Keeps the comparison meaningful, since two empty runs would be equal too.
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(run(), first);
}

} // namespace
