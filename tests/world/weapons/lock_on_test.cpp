/*
 * Drives fighter 0's lock-on step by step and checks which targets get locked, when, and what
 * breaks a lock. The fixture writes the HUD's enemy list by hand instead of running the sight
 * pass, so tests choose the candidates by changing enemy_count or a view. Each tick sets the step
 * number, runs the lock-on once and returns the targets whose locks completed. Step parity
 * matters, because lock progress is made on even steps.
 */
#include <gtest/gtest.h>

#include "world/support/weapons_fixture.h"
#include "world/weapons/lock_on.h"
#include "world/weapons/weapon_tick.h"

namespace weapons_test {
namespace {

class LockOn : public WeaponWorld {
protected:
    // Leaves three candidates 10.0 ahead, a weapon with lock_rule 2 in slot 2, and room for three
    // locks on side 0. Tests that need fewer candidates lower enemy_count; the later entries stay
    // in the array but are not read as candidates.
    void SetUp() override
    {
        WeaponWorld::SetUp();
        FighterSlot& f = add_fighter(0, 0, 0, 0);
        f.camera.eye[1] = kOne;
        f.camera.target[1] = kOne;
        f.camera.target[2] = 10 * kOne;
        f.combat.lock_time = 30;
        f.combat.lock_box_b = {kOne / 2, kOne / 2};
        f.combat.locks_max[0] = 3;
        BattleWeaponRow row;
        row.lock_rule = 2;
        row.behavior = 1;
        WeaponSlot& w = mount(0, 2, row);
        w.ammo = 10 * kOne;
        for (int t = 1; t <= 3; ++t) {
            add_fighter(t, 0, 0, 10 * kOne);
            see(t, 10 * kOne);
        }
    }

    // Appends to the list, so the order of calls is the order of the candidates.
    void see(int t, std::int32_t distance)
    {
        HudState& hud = world->huds[0];
        hud.enemies[hud.enemy_count++] = t;
        HudState::View& v = hud.views[t];
        v.on_screen = 1;
        v.distance = distance;
    }

    // Runs fighter 0's lock-on for one step; the targets of "lock done" events.
    std::vector<std::int32_t> tick(std::int64_t step)
    {
        world->step_count = step;
        // Emptied first, so that only events of this step are collected.
        world->combat.event_count = 0;
        fighter_lock_tick(*world, 0);
        std::vector<std::int32_t> done;
        for (std::int32_t e = 0; e < world->combat.event_count; ++e) {
            if (world->combat.events[e].kind == CombatEvent::kLockDone) {
                done.push_back(world->combat.events[e].value);
            }
        }
        return done;
    }
};

TEST_F(LockOn, ThirtyTickLockCompletesOnTheFifteenthEvenStep)
{
    world->huds[0].enemy_count = 1;
    world->fighters[0].combat.locks_max[0] = 1;
    int completed_at = -1;
    for (int s = 0; s < 60 && completed_at < 0; ++s) {
        if (!tick(s).empty()) {
            completed_at = s;
        }
    }
    // A lock time of 30 goes down by 2 on each even step: steps 0, 2, ... 28 are fifteen of them,
    // and 15 * 2 = 30.
    EXPECT_EQ(completed_at, 28);
    const FighterCombat& c = world->fighters[0].combat;
    EXPECT_EQ(c.lock_slots[0].target, 1);
    EXPECT_EQ(c.lock_slots[0].timer, 0);
    EXPECT_NE(world->fighters[1].tick_events & (1u << 23), 0u);
    // The count in locks_by_me is read only after one more even step has run.
    tick(30);
    EXPECT_EQ(world->huds[0].locks_by_me[1], 1);
    // Taking the lock returns its target and gives the place back, so the held count drops to 0.
    EXPECT_EQ(take_lock(world->fighters[0], 2), 1);
    EXPECT_EQ(world->fighters[0].combat.locks_held[0], 0);
}

TEST_F(LockOn, LocksGoToTheCandidatesInTurn)
{
    world->huds[0].enemy_count = 2;
    std::vector<std::int32_t> order;
    // The step limit only ends the loop if locks stop coming; three locks of fifteen even steps
    // each fit well within it.
    for (int s = 0; s < 200 && order.size() < 3; ++s) {
        for (std::int32_t t : tick(s)) {
            order.push_back(t);
        }
    }
    // A new cycle starts once both were locked.
    EXPECT_EQ(order, (std::vector<std::int32_t>{1, 2, 1}));
    EXPECT_EQ(world->fighters[0].combat.locks_held[0], 3);
}

TEST_F(LockOn, WithThreeCandidatesTheLocksGoToEachInTurn)
{
    // Locked fighters go behind the ones not yet locked in this cycle: 1, then 2, then 3.
    ASSERT_EQ(world->huds[0].enemy_count, 3);
    std::vector<std::int32_t> order;
    for (int s = 0; s < 200 && order.size() < 3; ++s) {
        for (std::int32_t t : tick(s)) {
            order.push_back(t);
        }
    }
    EXPECT_EQ(order, (std::vector<std::int32_t>{1, 2, 3}));
    const FighterCombat& c = world->fighters[0].combat;
    EXPECT_EQ(c.locks_held[0], 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.lock_slots[i].target, i + 1) << i;
    }
    // Side 0 is full: no fourth lock is begun.
    for (int s = 200; s < 260; ++s) {
        EXPECT_TRUE(tick(s).empty());
    }
    EXPECT_EQ(c.lock_cursor[0], -1);
}

TEST_F(LockOn, CamouflageBreaksALockAtTheNextEvenStep)
{
    world->huds[0].enemy_count = 1;
    tick(0);
    tick(2);
    ASSERT_EQ(world->fighters[0].combat.lock_slots[0].target, 1);
    world->fighters[1].camo.camo_state = 3;
    // On the odd step the lock survives although the target is already camouflaged; step 4 drops
    // it and resets the cursor to -1.
    tick(3);
    EXPECT_EQ(world->fighters[0].combat.lock_slots[0].target, 1);
    tick(4);
    EXPECT_EQ(world->fighters[0].combat.lock_slots[0].target, -1);
    EXPECT_EQ(world->fighters[0].combat.locks_held[0], 0);
    EXPECT_EQ(world->fighters[0].combat.lock_cursor[0], -1);
    // The target is still camouflaged, so the freed slot must not start on it again.
    tick(6);
    EXPECT_EQ(world->fighters[0].combat.lock_slots[0].target, -1);
}

TEST_F(LockOn, AimPointSnapsOrStepsByTheLockRate)
{
    struct Case {
        std::int32_t rate;
        std::int32_t step;
    };
    // On a 16.16 scale 6554 is about 0.1 and 1311 about 0.02. The target at 0.5 is farther than
    // either, so the first tick moves exactly one step.
    for (const Case& c : {Case{999, 6554}, Case{0, 1311}}) {
        // Run again for each rate, so that the aim offset left by the first case does not carry
        // into the second.
        SetUp();
        FighterCombat& f = world->fighters[0].combat;
        f.lock_rate = c.rate;
        world->huds[0].sight_target = 1;
        world->huds[0].views[1].screen_x = kOne / 2;
        tick(1);
        EXPECT_EQ(f.aim_offset[0], c.step) << c.rate;
        EXPECT_EQ(f.aim_offset[1], 0);
        // Only 5 raw units remain, less than a step at either rate, so the aim must land on the
        // target and not overshoot.
        world->huds[0].views[1].screen_x = f.aim_offset[0] + 5;
        tick(3);
        EXPECT_EQ(f.aim_offset[0], world->huds[0].views[1].screen_x);
    }
}

TEST_F(LockOn, SingleLockReachDependsOnTheSeat)
{
    BattleWeaponRow claw;
    claw.behavior = 6;
    mount(0, 0, claw);
    world->huds[0].enemy_count = 1;
    // The limits are 25.0 (0x190000) for seat 0 and 20.0 (0x140000) for seat -1, both exclusive:
    // one raw unit less still locks.
    for (const auto& [seat, distance, locked] : std::vector<std::tuple<std::int32_t, std::int32_t, bool>>{
             {0, 0x18FFFF, true}, {0, 0x190000, false}, {-1, 0x13FFFF, true}, {-1, 0x140000, false}}) {
        FighterCombat& c = world->fighters[0].combat;
        // Cleared for each row, or a lock won by an earlier row could pass for one won by this
        // row.
        c.single_lock = {-1, 0, -1};
        world->fighters[0].seat = seat;
        world->huds[0].views[1].distance = distance;
        tick(0);
        EXPECT_EQ(c.single_lock.target != -1, locked) << seat << " " << distance;
    }
}

} // namespace
} // namespace weapons_test
