/*
 * Ticks one mounted weapon slot by hand and checks what it leaves in the world: shot records,
 * combat events, ammunition, timers and motion requests. The fixture puts a fighter in slot 0 and
 * mounts a weapon row; the test then overwrites the slot's fields and calls weapon_tick with the
 * trigger held or released. Nothing here steps the whole world, so timers, shots and events keep
 * their values between calls unless the tick or the test changes them. The last test feeds button
 * states to weapon_triggers_update and reads back the trigger value it derives from them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "world/data/weapon_behavior.h"
#include "world/fighter/fighter_locomotion.h"
#include "world/support/weapons_fixture.h"
#include "world/weapons/shots.h"
#include "world/weapons/weapon_motion.h"
#include "world/weapons/weapon_tick.h"
#include "world/weapons/weapon_triggers.h"

namespace weapons_test {
namespace {

BattleWeaponRow gun_row(std::int32_t behavior = 0, std::int32_t delivery = 0)
{
    BattleWeaponRow r;
    r.behavior = behavior;
    r.delivery = delivery;
    return r;
}

class WeaponTick : public WeaponWorld {
protected:
    // The slot fields are written after mount(), so they stand in place of whatever the row gave.
    // Note the two scales: resource is a whole count, while ammo is the same count in fixed point,
    // so 10 units are stored as 10 * kOne. The returned reference points at the mounted slot and
    // is what the tests read after ticking.
    WeaponSlot& gun(std::int32_t behavior, std::int32_t refire, std::int32_t shots, std::int32_t ammo)
    {
        add_fighter(0, 0, 0, 0);
        WeaponSlot& w = mount(0, 0, gun_row(behavior));
        w.refire_frames = refire;
        w.shots = shots;
        w.shot_speed = kOne;
        w.shot_life = 30;
        w.resource = ammo;
        w.ammo = ammo * kOne;
        return w;
    }

    // The ticks (0-based) on which a shot record was taken.
    std::vector<int> fire_ticks(int ticks, int release_after)
    {
        // A launch is seen as a change in the number of live records. That works because
        // weapon_tick does not retire shots: the full-table test piles up 1024 of them over 2047
        // ticks although shot_life is 30.
        std::vector<int> fired;
        std::int32_t before = live_shots();
        for (int t = 0; t < ticks; ++t) {
            weapon_tick(0, 0, t < release_after);
            const std::int32_t now = live_shots();
            if (now != before) {
                fired.push_back(t);
            }
            before = now;
        }
        return fired;
    }
};

// The timer restarts at the smallest odd number above refire_frames: 4 gives 5, 5 gives 7, 0 gives
// 1.
TEST_F(WeaponTick, RefireTimerRestartsOdd)
{
    struct Case {
        std::int32_t refire_frames;
        std::int32_t timer;
    };
    for (const Case& c : {Case{4, 5}, Case{5, 7}, Case{0, 1}, Case{1, 3}}) {
        // Fixture state is rebuilt for each case, and the slot reference is taken anew after it.
        SetUp();
        WeaponSlot& w = gun(0, c.refire_frames, 1, 10);
        weapon_tick(0, 0, true);
        EXPECT_EQ(w.refire_timer, c.timer) << "refire_frames " << c.refire_frames;
        EXPECT_EQ(w.ammo, 9 * kOne);
    }
}

// With refire_frames 4 the timer restarts at 5 on tick 0, runs down over ticks 1 to 5, and the
// next shot leaves on tick 6.
TEST_F(WeaponTick, HeldTriggerFiresEveryTimerPlusOneTicks)
{
    gun(0, 4, 1, 100);
    EXPECT_EQ(fire_ticks(20, 20), (std::vector<int>{0, 6, 12, 18}));
}

TEST_F(WeaponTick, BurstShotsComeTenTicksApartAfterRelease)
{
    WeaponSlot& w = gun(1, 2, 3, 100);
    w.turn = 0x1000000;
    // The trigger is held on tick 0 only, so the shots on ticks 10 and 20 come from the burst
    // state in the slot. Each burst shot costs a unit, hence 100 - 3 = 97, unlike the spread
    // weapon, which pays once per pull.
    EXPECT_EQ(fire_ticks(40, 1), (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(w.burst_active, 0);
    EXPECT_EQ(w.burst_count, 0);
    EXPECT_EQ(w.ammo, 97 * kOne);
}

TEST_F(WeaponTick, SpreadShotPushesOneMuzzleEventAndSpendsOneUnit)
{
    WeaponSlot& w = gun(2, 10, 6, 10);
    w.spread = 0x10000000;
    weapon_tick(0, 0, true);
    EXPECT_EQ(live_shots(), 6);
    EXPECT_EQ(events_of(CombatEvent::kMuzzle), 1);
    EXPECT_EQ(w.ammo, 9 * kOne);
    // One draw per straight launch, two more for each scattered shot.
    EXPECT_EQ(world->random, 6 + 2 * 5);
    // The first shot flies along the muzzle; the others are scattered.
    EXPECT_EQ(world->combat.shots[0].forward[2], kOne);
    EXPECT_NE(world->combat.shots[1].forward[2], kOne);
}

TEST_F(WeaponTick, FullShotTableLaunchesNothingYetRestartsTheTimer)
{
    WeaponSlot& w = gun(0, 0, 1, 2000);
    // With refire_frames 0 the timer restarts at 1, so a shot leaves on every second tick: 1024
    // shots need 2 * 1024 - 1 = 2047 ticks. The bound of 5000 only keeps the loop finite if
    // launches stop early.
    int ticks = 0;
    while (live_shots() < CombatBlock::kShots && ticks < 5000) {
        weapon_tick(0, 0, true);
        ++ticks;
    }
    ASSERT_EQ(live_shots(), CombatBlock::kShots);
    EXPECT_EQ(w.ammo, (2000 - 1024) * kOne);
    EXPECT_EQ(ticks, 2 * 1024 - 1);
    // Runs the timer down so that the single tick after the loop is a real firing attempt. It
    // finds no free record, so ammunition and cursor stay put, yet the timer goes back to 1.
    while (w.refire_timer > 0) {
        weapon_tick(0, 0, true);
    }
    weapon_tick(0, 0, true);
    EXPECT_EQ(w.ammo, (2000 - 1024) * kOne);
    EXPECT_EQ(w.refire_timer, 1);
    EXPECT_EQ(world->combat.shot_cursor, 1024);

    // A spread weapon still spends its unit for the pull.
    WeaponSlot& s = mount(0, 1, gun_row(2));
    s.shots = 4;
    s.refire_frames = 3;
    s.resource = 5;
    s.ammo = 5 * kOne;
    weapon_tick(0, 1, true);
    EXPECT_EQ(s.ammo, 4 * kOne);
    EXPECT_EQ(s.refire_timer, 5);
}

// The muzzle event carries the muzzle index in its effect field. Eight ticks with refire_frames 0
// fire on ticks 0, 2, 4 and 6, and the index wraps after 2.
TEST_F(WeaponTick, MuzzlesAreUsedInTurnStartingWithOne)
{
    gun(0, 0, 1, 10);
    set_muzzle_count(0, 3);
    std::vector<std::int32_t> used;
    for (int t = 0; t < 8; ++t) {
        weapon_tick(0, 0, true);
        for (std::int32_t e = 0; e < world->combat.event_count; ++e) {
            if (world->combat.events[e].kind == CombatEvent::kMuzzle) {
                used.push_back(world->combat.events[e].effect);
            }
        }
        // weapon_tick only appends events, so the list is emptied by hand; otherwise the next pass
        // would count the same muzzle again.
        world->combat.event_count = 0;
    }
    EXPECT_EQ(used, (std::vector<std::int32_t>{1, 2, 0, 1}));
}

TEST_F(WeaponTick, BrokenSlotNeitherFiresNorUpdatesReach)
{
    WeaponSlot& w = gun(0, 0, 1, 10);
    // An arbitrary marker: any update of the reach would overwrite it.
    w.reach = 12345;
    world->fighters[0].combat.broken[0] = 1;
    weapon_tick(0, 0, true);
    EXPECT_EQ(live_shots(), 0);
    EXPECT_EQ(w.reach, 12345);
}

TEST_F(WeaponTick, LaserRechargesToFullBeforeItCanStart)
{
    add_fighter(0, 0, 0, 0);
    WeaponSlot& w = mount(0, 0, gun_row(5));
    w.resource = 60;
    w.recharge_frames = 30 * kOne;
    w.beam_length = 10 * kOne;
    w.beam_rate = kOne;
    w.ammo = 0;
    // The slot gains one unit a tick here although the trigger is held throughout. The 60th tick
    // fills it to 60 but still starts no beam; the 61st starts one and spends a unit, leaving 59.
    for (int t = 0; t < 59; ++t) {
        weapon_tick(0, 0, true);
        ASSERT_EQ(w.active_shot, -1) << t;
        EXPECT_EQ(w.ammo, (t + 1) * kOne);
    }
    weapon_tick(0, 0, true);
    EXPECT_EQ(w.ammo, 60 * kOne);
    EXPECT_EQ(w.active_shot, -1);
    weapon_tick(0, 0, true);
    // active_shot is -1 while there is no beam, so it must be checked before it is used as an
    // index.
    ASSERT_GE(w.active_shot, 0);
    const ShotRecord& beam = world->combat.shots[w.active_shot];
    EXPECT_EQ(beam.radius, kOne);
    EXPECT_EQ(beam.position[2], kOne);
    EXPECT_EQ(beam.older[2], kOne);
    EXPECT_EQ(w.ammo, 59 * kOne);
    weapon_tick(0, 0, true);
    // The beam grows by beam_rate each tick: radius holds its current length, and position is the
    // far end, with the end of the tick before kept in previous.
    EXPECT_EQ(beam.radius, 2 * kOne);
    EXPECT_EQ(beam.previous[2], kOne);
    EXPECT_EQ(beam.position[2], 2 * kOne);
}

TEST_F(WeaponTick, FiringAsksThePartForItsMotion)
{
    WeaponMotionDesc& desc = data->fighter_models[0].block_motion[0];
    desc.has_states = 1;
    desc.open_end = 10 * kOne;
    desc.fire_end = 14 * kOne;
    desc.end = 20 * kOne;
    WeaponSlot& w = gun(0, 4, 1, 10);
    // From rest a fire wish opens the part first.
    weapon_tick(0, 0, true);
    // Firing only writes the request to motion_next; motion_state stays as it was, since nothing
    // in this test advances the motion.
    EXPECT_EQ(w.motion_next, kWeaponMotionOpening);
    EXPECT_EQ(w.motion_state, kWeaponMotionRest);

    // Without states each shot plays the firing range.
    desc.has_states = 0;
    w.motion_next = kWeaponMotionRest;
    // Zeroing the timer lets the gun fire on the very next tick, so a missing request cannot be
    // blamed on the refire wait.
    w.refire_timer = 0;
    weapon_tick(0, 0, true);
    EXPECT_EQ(w.motion_next, kWeaponMotionFiring);

    // No request without the fighter's model record, nor for the blast slot.
    w.motion_next = kWeaponMotionRest;
    w.refire_timer = 0;
    world->fighters[0].loadout_id = 99;
    weapon_tick(0, 0, true);
    EXPECT_EQ(w.motion_next, kWeaponMotionRest);
    world->fighters[0].loadout_id = 0;
    w.slot_index = 4;
    weapon_motion_fire(*world, world->fighters[0], w);
    EXPECT_EQ(w.motion_next, kWeaponMotionRest);
}

TEST_F(WeaponTick, MeleeSwingLungesUntilItsLoopEnds)
{
    // The swing puts the fighter into the lunge with its attack motion; the lunge's first
    // phases keep the blade active and carry the fighter 0.25 a tick along its heading
    // (heading 0: +z) until the clip reaches its loop end.
    FighterSlot& f = add_fighter(0, 0, 0, 0);
    f.speed_cap = kOne;
    WeaponSlot& w = mount(0, 0, gun_row(weapon_behavior::kMelee));
    w.resource = 5;
    w.ammo = 5 * kOne;
    f.combat.melee_motion[0] = 23;
    // Row 23 is the one melee_motion[0] names. Its third entry, 3.0, is the loop end, which the
    // clock reaches on the third locomotion tick.
    data->leg_classes[0].timing[23] = MotionTimingRow{0, 2 * kOne, 3 * kOne, 6 * kOne};
    f.combat.controls[0].raise_latch = 1;
    fighter_weapon_tick(*world, 0, 0);
    ASSERT_EQ(f.move_state, kMoveLunge);
    EXPECT_EQ(f.motion, 23);
    EXPECT_EQ(f.combat.melee_active, 1);
    f.combat.controls[0].raise_latch = 0;
    const std::int32_t phases[3] = {1, 1, 3}; // the clock reads 1.0, 2.0, 3.0 (the loop end)
    for (int tick = 0; tick < 3; ++tick) {
        SCOPED_TRACE(tick);
        fighter_locomotion(f, *data, tick);
        EXPECT_EQ(f.combat.melee_active, 1);
        EXPECT_EQ(f.velocity[0], 0);
        EXPECT_EQ(f.velocity[2], kOne / 4);
        EXPECT_EQ(f.move_phase, phases[tick]);
    }
}

// The button is down for one update only, yet the pull (3) comes on the tenth update after release
// and lasts a single update: the tap is remembered while the arm is raised.
TEST(WeaponTriggers, TapRaisesTheArmThenPullsOnce)
{
    FighterSlot f{};
    f.buttons = 0x40;
    weapon_triggers_update(f);
    f.buttons = 0;
    std::vector<std::int32_t> triggers;
    for (int t = 0; t < 12; ++t) {
        weapon_triggers_update(f);
        triggers.push_back(f.combat.controls[0].trigger);
    }
    EXPECT_EQ(triggers, (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0}));
    EXPECT_EQ(f.combat.controls[0].raise, 8);

    // The back slot has no such delay: a fresh press gives 3 at once, holding on gives 2, release
    // gives 0, and pressing again gives 3.
    FighterSlot b{};
    std::vector<std::int32_t> back;
    for (std::uint32_t buttons : {0x100u, 0x100u, 0u, 0x100u}) {
        b.buttons = buttons;
        weapon_triggers_update(b);
        back.push_back(b.combat.controls[2].trigger);
    }
    EXPECT_EQ(back, (std::vector<std::int32_t>{3, 2, 0, 3}));
}

} // namespace
} // namespace weapons_test
