/*
 * Checks the camouflage state machine by stepping it and noting when each state first appears, and
 * checks the warnings raised around it for durability, breaks, ammunition and locks. Results are
 * read from three places: the fighter's tick_events bits, the stage events and the combat events.
 * These pile up until a test clears them, so the loops that look at single steps reset them before
 * each call. Times and amounts are mostly fixed point, with kOne as 1.0.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "world/support/weapons_fixture.h"
#include "world/weapons/camouflage.h"
#include "world/weapons/combat_warnings.h"
#include "world/weapons/lock_warning_pulse.h"

namespace weapons_test {
namespace {

class Camouflage : public WeaponWorld {
protected:
    FighterSlot& camo_fighter(std::int32_t capacity_ticks, std::int16_t recharge)
    {
        FighterSlot& f = add_fighter(0, 0, 0, 0);
        camo_init(f.camo, capacity_ticks, recharge);
        return f;
    }

    // Runs steps 0.. with the button pressed on step 0 only; the first step of each state.
    std::map<std::int32_t, int> timeline(FighterSlot& f, int steps)
    {
        // Maps a state to the first step after which it was seen; emplace keeps the earlier entry
        // when the state comes up again.
        std::map<std::int32_t, int> first;
        for (int s = 0; s < steps; ++s) {
            f.buttons = s == 0 ? 0x8 : 0;
            camo_step(*world, f);
            first.emplace(f.camo.camo_state, s);
            // Holds only on the step that enters state 9. The emplace above has already added the
            // key, so first[9] does not insert a zero here.
            if (f.camo.camo_state == 9 && first[9] == s) {
                left_at_fade = f.camo.camo_time_left;
                cooldown_at_fade = f.camo.camo_cooldown;
            }
        }
        return first;
    }

    // -1 shows that timeline never reached state 9.
    std::int32_t left_at_fade = -1;
    std::int32_t cooldown_at_fade = -1;
};

TEST_F(Camouflage, CapacityOf301TicksUsesItAll)
{
    FighterSlot& f = camo_fighter(301, 200);
    const auto first = timeline(f, 400);
    EXPECT_EQ(first.at(1), 0);
    EXPECT_EQ(first.at(2), 1);
    EXPECT_EQ(first.at(3), 59);
    EXPECT_EQ(first.at(4), 79);
    EXPECT_EQ(first.at(5), 240);
    EXPECT_EQ(first.at(9), 300);
    EXPECT_EQ(left_at_fade, 0);
    // Nothing of the capacity was left over, so the whole recharge of 200 is charged.
    EXPECT_EQ(cooldown_at_fade, 200 * kOne);
    EXPECT_EQ(first.at(10), 320);
}

TEST_F(Camouflage, CapacityOf300TicksLeavesOneTick)
{
    FighterSlot& f = camo_fighter(300, 200);
    const auto first = timeline(f, 400);
    EXPECT_EQ(first.at(5), 238);
    EXPECT_EQ(first.at(9), 298);
    EXPECT_EQ(left_at_fade, 0);
    // 1.0 was left when the fade began: recharge x 299 / 300, rounded to nearest.
    const std::int64_t expected = (std::int64_t{200} * kOne * 299 * kOne + 150 * kOne) / (300 * kOne);
    EXPECT_EQ(cooldown_at_fade, expected);
}

// The cooldown is recharge x (capacity - left) / capacity, so 200 x (100 - 50) / 100 = 100 in the
// last line. With capacity 0 there is no quotient, and the sign of recharge x (capacity - left)
// picks the limit: 200 x (0 - 5) is negative and gives INT32_MIN, while a product of zero counts
// as positive and gives INT32_MAX.
TEST(CamouflageCooldown, ZeroCapacityGivesTheLongestCooldownOfTheProductsSign)
{
    EXPECT_EQ(camo_cooldown_for(200 * kOne, 0, 0), INT32_MAX);
    EXPECT_EQ(camo_cooldown_for(0, 0, 5 * kOne), INT32_MAX);
    EXPECT_EQ(camo_cooldown_for(200 * kOne, 0, 5 * kOne), INT32_MIN);
    EXPECT_EQ(camo_cooldown_for(200 * kOne, 0, -5 * kOne), INT32_MAX);
    EXPECT_EQ(camo_cooldown_for(200 * kOne, 100 * kOne, 50 * kOne), 100 * kOne);
}

TEST(CamouflageHitReset, BreaksOnlyEngagedStates)
{
    struct Case {
        std::int32_t state;
        std::int32_t timer;
        bool changed;
        std::int32_t new_state;
        std::int32_t new_timer;
    };
    // A hit moves the engaged states listed here to state 7. In the rows for states 1, 2 and 6 the
    // new timer is a third of the old one, 45 giving 15, while states 3 and 4 get 20 whatever
    // their timer held. The remaining rows keep both state and timer, and the call returns false.
    const Case cases[] = {
        {2, 45 * kOne, true, 7, 15 * kOne},
        {1, 60 * kOne, true, 7, 20 * kOne},
        {6, 3 * kOne, true, 7, kOne},
        {4, 0, true, 7, 20 * kOne},
        {3, 5 * kOne, true, 7, 20 * kOne},
        {0, 7, false, 0, 7},
        {8, 7, false, 8, 7},
        {9, 7, false, 9, 7},
        {10, 7, false, 10, 7},
        {11, 7, false, 11, 7},
    };
    for (const Case& c : cases) {
        FighterCamo camo{};
        camo.camo_state = c.state;
        camo.camo_timer = c.timer;
        EXPECT_EQ(camo_hit_reset(camo), c.changed) << c.state;
        EXPECT_EQ(camo.camo_state, c.new_state) << c.state;
        EXPECT_EQ(camo.camo_timer, c.new_timer) << c.state;
    }
}

TEST_F(Camouflage, NoDeviceIgnoresTheButton)
{
    // Capacity 0 means no device: the state stays 11 and the press raises no event bit.
    FighterSlot& f = camo_fighter(0, 10);
    f.buttons = 0x8;
    camo_step(*world, f);
    EXPECT_EQ(f.camo.camo_state, 11);
    EXPECT_EQ(f.tick_events, 0u);
}

TEST_F(Camouflage, QuarterTimeEventComesOnce)
{
    FighterSlot& f = camo_fighter(400, 10);
    int raised = 0;
    for (int s = 0; s < 500; ++s) {
        // Without this reset a bit raised once would be counted again on each later step.
        f.tick_events = 0;
        f.buttons = s == 0 ? 0x8 : 0;
        camo_step(*world, f);
        raised += (f.tick_events & 0x10000) != 0 ? 1 : 0;
        if (s == 0) {
            // The press itself raises its own bit on step 0.
            EXPECT_NE(f.tick_events & 0x400000000ull, 0u);
        }
    }
    EXPECT_EQ(raised, 1);
}

TEST_F(Camouflage, BrokenStateSoundsTwiceForASeatedFighter)
{
    FighterSlot& f = camo_fighter(400, 10);
    f.combat.durability = 10;
    f.camo.camo_state = 7;
    camo_events(*world, f);
    // An ASSERT, because the reads below need both events to exist.
    ASSERT_EQ(world->stage.event_count, 2);
    EXPECT_EQ(world->stage.events[0].b, 13);
    EXPECT_EQ(world->stage.events[1].a, 3);
    f.seat = -1;
    camo_events(*world, f);
    // The count was not cleared, so still 2 means the computer-piloted fighter added nothing.
    EXPECT_EQ(world->stage.event_count, 2);
}

TEST_F(Camouflage, DurabilityWarningsRaiseOnlyTheQuarterWhenBothAreCrossed)
{
    FighterSlot& f = add_fighter(0, 0, 0, 0);
    f.combat.max_durability = 100;
    struct Case {
        std::int32_t before;
        std::int32_t damage;
        std::uint64_t bits;
    };
    // With a maximum of 100, going from 60 to 20 crosses both 50 and 25 and raises only the
    // quarter bit. From 60 to 45 crosses the half alone, 60 to 55 crosses neither, and 20 to 15
    // starts below the quarter, so it raises nothing.
    for (const Case& c : {Case{60, 40, 0x4000}, Case{60, 15, 0x1000000}, Case{60, 5, 0}, Case{20, 5, 0}}) {
        f.tick_events = 0;
        f.combat.durability = c.before;
        durability_warnings(*world, f, c.damage);
        EXPECT_EQ(f.tick_events, c.bits) << c.before << " - " << c.damage;
    }
}

TEST_F(Camouflage, BreakWarnings)
{
    FighterSlot& f = add_fighter(0, 0, 0, 0);
    f.combat.broken[0] = 1;
    break_warning(f, false);
    EXPECT_EQ(f.tick_events, 0x8000u);
    f.tick_events = 0;
    // broken[0] is still set, so this call sees two broken parts and raises a different bit from
    // the first.
    f.combat.broken[1] = 1;
    break_warning(f, false);
    EXPECT_EQ(f.tick_events, 0x40u);
    f.tick_events = 0;
    // With the flag true the two breaks raise nothing at full durability; the bit below appears
    // once durability is down to 100 of 1000.
    break_warning(f, true);
    EXPECT_EQ(f.tick_events, 0u);
    f.combat.durability = 100;
    break_warning(f, true);
    EXPECT_EQ(f.tick_events, 0x1000u);
}

TEST_F(Camouflage, AmmoLevelIgnoresLasersAndMelee)
{
    FighterSlot& f = add_fighter(0, 0, 0, 0);
    BattleWeaponRow laser;
    laser.behavior = 5;
    BattleWeaponRow melee;
    melee.behavior = 6;
    for (int k = 0; k < 2; ++k) {
        WeaponSlot& w = mount(0, k, k == 0 ? laser : melee);
        w.resource = 10;
        // Both weapons are empty, so counting either would pull the level below 1.0.
        w.ammo = 0;
    }
    ammo_level_update(f);
    EXPECT_EQ(f.combat.ammo_level, kOne);
    EXPECT_EQ(f.tick_events, 0u);

    WeaponSlot& gun = mount(0, 2, BattleWeaponRow{});
    gun.resource = 10;
    // Ammunition is fixed point while resource is a whole count: 5.0 of 10 gives one half.
    // Counting the two empty weapons as well would give 5 of 30.
    gun.ammo = 5 * kOne;
    ammo_level_update(f);
    EXPECT_EQ(f.combat.ammo_level, kOne / 2);
    EXPECT_EQ(f.tick_events, 0x100000u);
}

TEST_F(Camouflage, LockWarningBlinksTwentyOnTwoOff)
{
    add_fighter(0, 0, 0, 0);
    world->huds[0].locks_on_me[3] = 1;
    std::vector<std::pair<std::int64_t, std::int32_t>> events;
    for (std::int64_t s = 0; s < 50; ++s) {
        world->step_count = s;
        // Cleared each step, so an event found below belongs to step s.
        world->combat.event_count = 0;
        lock_warning_tick(*world, 0);
        if (world->combat.event_count > 0) {
            ASSERT_EQ(world->combat.events[0].kind, CombatEvent::kLockWarning);
            events.emplace_back(s, world->combat.events[0].value);
        }
    }
    // The first on comes once the default timer of 9 has run out on even steps.
    const std::vector<std::pair<std::int64_t, std::int32_t>> expected = {{18, 1}, {38, 0}, {40, 1}};
    EXPECT_EQ(events, expected);

    world->combat.event_count = 0;
    // Zero durability ends the warning even though the lock is still there. Two even steps are run
    // and the count is not cleared between them, so exactly one off event may come.
    world->fighters[0].combat.durability = 0;
    world->step_count = 44;
    lock_warning_tick(*world, 0);
    world->step_count = 46;
    lock_warning_tick(*world, 0);
    ASSERT_EQ(world->combat.event_count, 1);
    EXPECT_EQ(world->combat.events[0].value, 0);

    // A fighter at seat -1 gets no warning; the count is cleared once before the loop and so
    // covers its 50 steps.
    add_fighter(1, 0, 0, 0, -1);
    world->huds[1].locks_on_me[3] = 1;
    world->combat.event_count = 0;
    for (std::int64_t s = 0; s < 50; ++s) {
        world->step_count = s;
        lock_warning_tick(*world, 1);
    }
    EXPECT_EQ(world->combat.event_count, 0);
}

} // namespace
} // namespace weapons_test
