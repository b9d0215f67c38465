#include "battle/run/dev/dev_hurt_injection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "world/data/battle_data.h"
#include "world/world.h"

namespace {

std::unique_ptr<World> hurt_world(std::int64_t step)
{
    auto world = std::make_unique<World>();
    world->battle_data = std::make_shared<BattleData>();
    world->step_count = step;
    world->fighters[1].seat = -1;
    world->fighters[2].seat = -1;
    return world;
}

// 120:2:500 books 500 against slot 2 from slot 0 in the step whose count becomes 120.
TEST(HurtList, AppliesAtItsStepOnly)
{
    struct Case {
        std::int64_t step; // before the coming step
        std::int32_t tally;
        const char* printed;
    };
    const Case cases[] = {
        {118, 0, ""},
        {119, 500, "hurt step 120 slot 2 damage 500 controller -1 phase 2\n"},
        {120, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        std::unique_ptr<World> world = hurt_world(c.step);
        world->battle_phase = 2;
        testing::internal::CaptureStdout();
        hurt_injection_apply(*world, "120:2:500");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(world->fighters[2].combat.damage_tally[0], c.tally);
    }
}

// 10:1:5,20:1:5 hurts slot 1 at two steps, 5 each time.
TEST(HurtList, TwoEntriesTwoSteps)
{
    std::unique_ptr<World> world = hurt_world(0);
    std::int32_t booked = 0;
    testing::internal::CaptureStdout();
    for (std::int64_t step = 0; step < 30; ++step) {
        world->step_count = step;
        hurt_injection_apply(*world, "10:1:5,20:1:5");
        booked += world->fighters[1].combat.damage_tally[0];
        world->fighters[1].combat.damage_tally[0] = 0; // the simulation's step clears it
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "hurt step 10 slot 1 damage 5 controller -1 phase 0\n"
                                                      "hurt step 20 slot 1 damage 5 controller -1 phase 0\n");
    EXPECT_EQ(booked, 10);
}

// The variable is read once, on first use: a later change is not seen. In a process of
// its own, so no other test has read it first.
TEST(HurtListDeathTest, VariableReadOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv(kHurtVariable, "5:1:30", 1);
            std::unique_ptr<World> world = hurt_world(4);
            // Its hurt lines are not what is looked at.
            if (std::freopen("/dev/null", "w", stdout) == nullptr)
                std::_Exit(2);
            dev_hurt_injection(*world);
            setenv(kHurtVariable, "5:1:70", 1);
            dev_hurt_injection(*world);
            unsetenv(kHurtVariable);
            dev_hurt_injection(*world);
            std::fprintf(stderr, "tally %d\n", world->fighters[1].combat.damage_tally[0]);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "tally 90");
}

} // namespace
