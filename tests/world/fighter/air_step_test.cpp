#include "world/fighter/fighter_body_move.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr std::int32_t kJumpState = 4;
constexpr std::int32_t kFallState = 5;

std::unique_ptr<FighterSlot> airborne(std::int32_t move_state)
{
    auto f = std::make_unique<FighterSlot>();
    f->move_state = move_state;
    return f;
}

// One air step as the fighter tick runs it: the tick clears the vertical acceleration first.
void air_step(FighterSlot& f, std::int64_t step)
{
    f.vertical_accel = 0;
    fighter_air_step(f, step);
}

TEST(AirStep, HeldJumpBoostsTowardTheLaunchSpeedAndSpendsFuelEverySecondTick)
{
    // Launch 20000, rising at 10000, 3000 fuel, jump held since take-off at step 0:
    // vy = round16(20000 x 3363) + round16(vy x 62173) = 1026 + ..., then + the boost.
    auto f = airborne(kJumpState);
    f->buttons = 0x2;
    f->jump_launch = 20000;
    f->velocity[1] = 10000;
    f->boost_fuel = 3000;
    struct Tick {
        std::int32_t vy;
        std::int32_t fuel;
        std::int32_t accel;
    };
    const Tick ticks[] = {
        {10959, 1216, 446},                // 1026 + 9487 + 446, 1784 spent
        {11869, 1216, 446},                // odd tick: nothing spent, the boost still added
        {12428, 0, 142},                   // the last 1216: (1784 - 1216) / 4
        {12958, 0, 142},    {12958, 0, 0}, // even tick without fuel: the latch drops, nothing more
    };
    std::int32_t push = 0;
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        air_step(*f, step);
        EXPECT_EQ(f->velocity[1], ticks[step].vy);
        EXPECT_EQ(f->boost_fuel, ticks[step].fuel);
        EXPECT_EQ(f->vertical_accel, ticks[step].accel);
        push += ticks[step].accel;
        EXPECT_EQ(f->push[1], push) << "push takes the change after the pull toward the launch speed";
    }
}

TEST(AirStep, PressedAgainAfterAReleaseCutsTheThrustOnceSlowerThanHalfTheSpentThrust)
{
    // Thrust 20000 with 8000 fuel left: half the spent thrust is 6000.
    struct Case {
        std::int32_t vy;
        std::uint8_t cut_after;
        std::int32_t vy_after;
    };
    const Case cases[] = {{7000, 0, 7000}, {6000, 0, 6000}, {5999, 1, 5999 - 2676}};
    for (const Case& c : cases) {
        auto f = airborne(kJumpState);
        f->buttons = 0x2;
        f->jump_released = 1;
        f->jump_thrust = 20000;
        f->boost_fuel = 8000;
        f->motion_looped = 1;
        f->velocity[1] = c.vy;
        air_step(*f, 0);
        EXPECT_EQ(f->thrust_cut, c.cut_after) << c.vy;
        EXPECT_EQ(f->velocity[1], c.vy_after) << c.vy;
        EXPECT_EQ(f->motion_looped, c.cut_after != 0 ? 0 : 1) << c.vy;
    }
}

TEST(AirStep, JumpPressedOutsideTheJumpStateCutsTheThrust)
{
    auto f = airborne(kFallState);
    f->buttons = 0x4;
    f->motion_looped = 1;
    f->velocity[1] = 1000;
    air_step(*f, 0);
    EXPECT_EQ(f->thrust_cut, 1);
    EXPECT_EQ(f->motion_looped, 0);
    EXPECT_EQ(f->vertical_accel, -2676);
    EXPECT_EQ(f->velocity[1], 1000 - 2676);

    // Cut, nothing pressed: it keeps falling at 0.0408 a tick.
    f->buttons = 0;
    air_step(*f, 1);
    EXPECT_EQ(f->velocity[1], 1000 - 2 * 2676);
}

TEST(AirStep, TurningInTheAirCarriesAThirdOfTheTurnIntoTheVelocityWithRunHeld)
{
    // A full turn stick at an air turn rate of 0x01000000 turns the heading by that much;
    // with 0x1 held the velocity turns by a third of it the other way round: r = -5592320,
    // sin r = -536, cos r = 65534 (sine table). Drag 65043 / 65536 toward zero follows.
    auto f = airborne(kFallState);
    f->thrust_cut = 1;
    f->stick_turn = 65536;
    f->air_turn_rate = 0x01000000;
    f->buttons = 0x1;
    f->velocity[2] = 65536;
    air_step(*f, 0);
    EXPECT_EQ(f->heading, static_cast<std::uint32_t>(-0x01000000));
    EXPECT_EQ(f->velocity[0], -531); // -536 x 65043 / 65536
    EXPECT_EQ(f->velocity[2], 65041);
    EXPECT_EQ(f->push[0], -531);
    EXPECT_EQ(f->push[1], -2676);
    EXPECT_EQ(f->push[2], 65041 - 65536);

    // Without 0x1 only the heading turns.
    auto g = airborne(kFallState);
    g->thrust_cut = 1;
    g->stick_turn = 65536;
    g->air_turn_rate = 0x01000000;
    g->velocity[2] = 65536;
    air_step(*g, 0);
    EXPECT_EQ(g->heading, static_cast<std::uint32_t>(-0x01000000));
    EXPECT_EQ(g->velocity[0], 0);
    EXPECT_EQ(g->velocity[2], 65043);
}

TEST(AirStep, AirControlPushesAlongTheHeading)
{
    struct Case {
        std::int32_t forward;
        std::uint32_t heading;
        std::int32_t vx;
        std::int32_t vz;
    };
    // round16(65536 x 128) = 128 along the heading, then the drag: 127.
    const Case cases[] = {{65536, 0, 0, 127}, {-65536, 0, 0, -127}, {65536, 0x40000000, 127, 0}};
    for (const Case& c : cases) {
        auto f = airborne(kFallState);
        f->thrust_cut = 1;
        f->stick_forward = c.forward;
        f->heading = c.heading;
        air_step(*f, 0);
        EXPECT_EQ(f->velocity[0], c.vx) << c.forward << " " << c.heading;
        EXPECT_EQ(f->velocity[2], c.vz) << c.forward << " " << c.heading;
    }
}

} // namespace
