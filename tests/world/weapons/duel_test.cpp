/*
 * Runs a scripted fight between two fighters through the combat passes and checks it as a whole.
 * SetUp arms both sides, pass plays one step with triggers fixed by the step number, and step_hash
 * reduces the World to one value. The tests fold those values into a stream, where order counts,
 * so a difference in a single step changes the result. Steps must be played in rising order,
 * because state carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "world/support/weapons_fixture.h"
#include "world/support/world_stream_hash.h"
#include "world/weapons/camouflage.h"
#include "world/weapons/damage.h"
#include "world/weapons/fighter_contacts.h"
#include "world/weapons/lock_on.h"
#include "world/weapons/lock_warning_pulse.h"
#include "world/weapons/shots.h"
#include "world/weapons/weapon_tick.h"

namespace weapons_test {
namespace {

// Two fighters trading fire through the combat passes in the order of a step.
class Duel : public WeaponWorld {
protected:
    void SetUp() override
    {
        WeaponWorld::SetUp();
        FighterSlot& a = add_fighter(0, 0, 0, 0, 0);
        FighterSlot& b = add_fighter(1, kOne / 2, 0, 30 * kOne, -1);
        // Half of the 32-bit range is half a turn, so b looks along -z, back at a.
        b.heading = 0x80000000u;
        b.combat.facing[2] = -kOne;
        for (FighterSlot* f : {&a, &b}) {
            f->camera.eye[0] = static_cast<std::uint32_t>(f->position[0]);
            f->camera.eye[1] = kOne;
            f->camera.eye[2] = static_cast<std::uint32_t>(f->position[2]);
            f->camera.target[0] = static_cast<std::uint32_t>(f->position[0]);
            f->camera.target[1] = kOne;
            f->camera.target[2] = static_cast<std::uint32_t>(f->position[2] + (f == &a ? 10 : -10) * kOne);
            f->camera.yaw = f->heading;
            f->combat.lock_box_a = {kOne / 2, kOne / 2};
            f->combat.lock_box_b = {kOne / 2, kOne / 2};
            f->combat.lock_time = 20;
            f->combat.lock_rate = 500;
            // With rolls of 200 x index, 100000 makes the draws below index 500 critical: 499
            // rolls 99800, while 500 rolls 100000 and is not below.
            f->combat.crit_chance = 100000; // the index table rolls 200 x index: criticals early on
        }
        world->rumble[0].roster[0].pilot_team = -1;
        world->rumble[0].roster[1].pilot_team = -1;
        // The nodes of fighter b face its heading.
        for (int k = 0; k < 4; ++k) {
            // Turning both x and z is a half turn about y. Flipping z alone would mirror the
            // frame.
            b.pose.block_frames[k][0].x_axis[0] = -kOne;
            b.pose.block_frames[k][0].z_axis[2] = -kOne;
        }

        BattleWeaponRow cannon;
        cannon.impact = 2;
        cannon.impact_alt = 1;
        WeaponSlot& g = mount(0, 0, cannon);
        g.refire_frames = 5;
        g.shots = 1;
        g.shot_speed = 2 * kOne;
        g.beam_length = 3 * kOne;
        g.beam_rate = kOne / 4;
        g.shot_life = 30;
        g.damage = 12;
        g.impact_frames = 6 * kOne;
        g.impact_damage = 4 * kOne;
        g.blast_radius_start = kOne;
        g.blast_radius_end = 2 * kOne;
        g.resource = 40;
        // A full load: resource is the whole count 40 and ammo the same amount in fixed point.
        g.ammo = 40 * kOne;
        g.knockback = 3 * kOne;
        g.stagger = 4 * kOne;
        g.break_chance = 30 * kOne;

        BattleWeaponRow missiles;
        missiles.behavior = 1;
        missiles.delivery = 2;
        missiles.lock_rule = 2;
        missiles.impact = 1;
        missiles.impact_alt = 1;
        WeaponSlot& m = mount(0, 2, missiles);
        m.refire_frames = 20;
        m.shots = 2;
        m.turn = 0x02000000;
        m.shot_speed = kOne;
        m.beam_length = 2 * kOne;
        m.beam_rate = kOne / 10;
        m.shot_life = 80;
        m.damage = 30;
        m.resource = 8;
        m.ammo = 8 * kOne;
        a.combat.locks_max[0] = 2;

        BattleWeaponRow laser;
        laser.behavior = 5;
        laser.impact = 5;
        laser.impact_fx = 3;
        WeaponSlot& l = mount(1, 0, laser);
        l.resource = 30;
        l.ammo = 30 * kOne;
        l.recharge_frames = 20 * kOne;
        l.beam_length = 40 * kOne;
        l.beam_rate = 4 * kOne;
        l.damage = 3;
        camo_init(b.camo, 100, 60);
        // Slot 4 lies beyond the four that add_fighter prepares and pass ticks; mount fills in its
        // index and lock fields.
        mount(1, 4, BattleWeaponRow{}).impact_frames = 0;
    }

    void pass(std::int64_t step)
    {
        World& w = *world;
        w.step_count = step;
        // Events last for one pass only, so a test has to read them before it calls pass again.
        w.combat.event_count = 0;
        for (FighterSlot& f : w.fighters) {
            f.tick_events = 0;
        }
        // The order matters to the tests: damage is taken off before shots move and weapons fire,
        // so a hit booked late in one pass reaches durability in the next.
        world_fighter_contacts(w);
        FighterSlot& a = w.fighters[0];
        FighterSlot& b = w.fighters[1];
        a.combat.controls[0].trigger = step < 150 ? 2 : 0;
        // Pulled for three steps out of forty. Step 60 itself gives 60 % 40 = 20, so the first
        // pull comes at steps 80 to 82, with the cannon still firing until 149.
        a.combat.controls[2].trigger = step >= 60 && step % 40 < 3 ? 2 : 0;
        b.combat.controls[0].trigger = step >= 20 && step < 90 ? 2 : 0;
        b.buttons = step == 100 ? 0x8 : 0;
        for (int i = 0; i < 2; ++i) {
            fighter_copy_targets(w, i);
            fighter_damage_step(w, i);
            lock_warning_tick(w, i);
        }
        world_update_shots(w);
        world_update_sight(w);
        for (int i = 0; i < 2; ++i) {
            fighter_lock_tick(w, i);
            for (int k = 0; k < 4; ++k) {
                fighter_weapon_tick(w, i, k);
            }
        }
    }

    // The byte hash of the World without the weapon rows' addresses, which change run to run.
    std::uint64_t step_hash()
    {
        const BattleWeaponRow* kept[World::kFighters][5];
        for (int i = 0; i < World::kFighters; ++i) {
            for (int k = 0; k < 5; ++k) {
                kept[i][k] = world->fighters[i].combat.slots[k].row;
                // The pointers are put back after hashing, since the same World goes on into the
                // next pass.
                world->fighters[i].combat.slots[k].row = nullptr;
            }
        }
        const std::uint64_t h = world_stream_hash(*world);
        for (int i = 0; i < World::kFighters; ++i) {
            for (int k = 0; k < 5; ++k) {
                world->fighters[i].combat.slots[k].row = kept[i][k];
            }
        }
        return h;
    }
};

TEST_F(Duel, CannonMissilesLaserAndCamouflage)
{
    std::uint64_t stream = 0;
    std::int64_t hits_on_b = 0;
    int lock_done = 0;
    int beam_hits = 0;
    std::int32_t durability_b = world->fighters[1].combat.durability;
    for (std::int64_t s = 0; s < 240; ++s) {
        pass(s);
        for (std::int32_t e = 0; e < world->combat.event_count; ++e) {
            const CombatEvent& ev = world->combat.events[e];
            // Adds up the values of hits on fighter 1 alone.
            hits_on_b += ev.kind == CombatEvent::kHit && ev.slot == 1 ? ev.value : 0;
            lock_done += ev.kind == CombatEvent::kLockDone ? 1 : 0;
            beam_hits += ev.kind == CombatEvent::kBeamHit ? 1 : 0;
        }
        stream = stream_fold(stream, step_hash());
    }
    // Every hit booked on b was taken off its durability by the damage step, down to 0.
    pass(240);
    EXPECT_EQ(durability_b - world->fighters[1].combat.durability,
              std::min<std::int64_t>(hits_on_b, durability_b));
    EXPECT_EQ(world->fighters[1].combat.alive == 0, hits_on_b >= durability_b);
    EXPECT_GT(hits_on_b, 0);
    EXPECT_GT(lock_done, 0);
    EXPECT_GT(beam_hits, 0);
    EXPECT_GT(world->random, 0);
    // Covers the 240 hashed steps, not the closing pass. A change in the World's behaviour or
    // hashed bytes changes it, and the failure message prints the new value in hex.
    const std::uint64_t kGolden = 0xe544267b5628dbe1ull;
    EXPECT_EQ(stream, kGolden) << "stream 0x" << std::hex << stream;
}

TEST_F(Duel, CopiedWorldRunsOnIdentically)
{
    for (std::int64_t s = 0; s < 100; ++s) {
        pass(s);
    }
    // The copy holds the state before step 100. Its weapon rows still point into the fixture's
    // deque, which both Worlds share.
    auto copy = std::make_unique<World>(*world);
    std::uint64_t first = 0;
    for (std::int64_t s = 100; s < 200; ++s) {
        pass(s);
        first = stream_fold(first, step_hash());
    }
    // pass and step_hash work on the member world, so the swap puts the copy under them, while the
    // first World stays alive in the local.
    world.swap(copy);
    std::uint64_t second = 0;
    for (std::int64_t s = 100; s < 200; ++s) {
        pass(s);
        second = stream_fold(second, step_hash());
    }
    // Equal streams show that these steps depend on what the copy carries; state kept elsewhere
    // and changed by the first run would make them differ.
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace weapons_test
