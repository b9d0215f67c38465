#include "world/weapons/lock_warning_pulse.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "world/support/weapons_fixture.h"

namespace weapons_test {
namespace {

using LockWarningPulse = WeaponWorld;

// The warning events (step, value) of fighter 0 over steps 0 .. last.
std::vector<std::pair<std::int64_t, std::int32_t>> lock_warning_events(World& world, std::int64_t last,
                                                                       std::int64_t knock_out_at = -1)
{
    std::vector<std::pair<std::int64_t, std::int32_t>> out;
    for (std::int64_t s = 0; s <= last; ++s) {
        world.step_count = s;
        world.combat.event_count = 0;
        if (s == knock_out_at) {
            world.fighters[0].combat.durability = 0;
        }
        lock_warning_tick(world, 0);
        for (std::int32_t e = 0; e < world.combat.event_count; ++e) {
            const CombatEvent& ev = world.combat.events[e];
            EXPECT_EQ(ev.kind, CombatEvent::kLockWarning);
            EXPECT_EQ(ev.slot, 0);
            EXPECT_EQ(ev.effect, -1);
            out.emplace_back(s, ev.value);
        }
    }
    return out;
}

// Held under a lock from the start: the timer of 9 runs out on the tenth even step
// (step 18); then on for ten even steps and off for one: 20 steps on, 2 off.
TEST_F(LockWarningPulse, BlinksTwentyStepsOnAndTwoOffWhileLocked)
{
    add_fighter(0, 0, 0, 0);
    world->huds[0].locks_on_me[3] = 1;
    using Events = std::vector<std::pair<std::int64_t, std::int32_t>>;
    EXPECT_EQ(lock_warning_events(*world, 82),
              (Events{{18, 1}, {38, 0}, {40, 1}, {60, 0}, {62, 1}, {82, 0}}));
}

TEST_F(LockWarningPulse, KnockedOutWhileOnTurnsOffOnceAndStaysSilent)
{
    add_fighter(0, 0, 0, 0);
    world->huds[0].locks_on_me[0] = 1;
    using Events = std::vector<std::pair<std::int64_t, std::int32_t>>;
    EXPECT_EQ(lock_warning_events(*world, 120, 24), (Events{{18, 1}, {24, 0}}));
}

TEST_F(LockWarningPulse, ComputerPilotsAndUnlockedFightersGetNone)
{
    add_fighter(0, 0, 0, 0, -1);
    world->huds[0].locks_on_me[5] = 1;
    EXPECT_TRUE(lock_warning_events(*world, 60).empty());
    world->fighters[0].seat = 1;
    world->huds[0].locks_on_me[5] = 0;
    world->lock_warnings[0] = LockWarning{};
    EXPECT_TRUE(lock_warning_events(*world, 60).empty());
}

} // namespace
} // namespace weapons_test
