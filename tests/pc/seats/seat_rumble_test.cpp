/*
 * Starts rumble programs from combat events and checks both the program state in SeatRumble and
 * the commands logged in rumble_log. An event goes through hit into the world's list,
 * rumble_on_damage turns it into a three-phase program for the seat, and each rumble_tick plays
 * one tick and sends the pads what has changed. Tests that read the log first need a pad from
 * seat_pad, and clear the log when only later commands matter. The tests of lengths and strengths
 * run without a pad.
 */
#include "pc/seats/seat_rumble.h"

#include <memory>

#include <SDL3/SDL_gamepad.h>

#include "brindle/api/input_settings_profile.h"
#include "pc/seats/seat_devices.h"
#include "pc/seats/seat_table.h"
#include "pc/support/framework_fixture.h"
#include "world/world.h"

namespace {

class SeatRumbleTest : public pc_test::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        world = std::make_unique<World>();
        // Fighter 0 belongs to seat 0 and can rumble; fighter 1 is in use but has seat -1, so a
        // hit on it starts nothing.
        world->fighters[0].in_use = 1;
        world->fighters[0].seat = 0;
        world->fighters[1].in_use = 1;
        world->fighters[1].seat = -1;
    }
    void TearDown() override
    {
        // Closes the handle from each seat_pad call before the base class takes down what it set
        // up.
        for (SDL_Gamepad* pad : open)
            SDL_CloseGamepad(pad);
        FrameworkTest::TearDown();
    }
    // A pad in seat 0's sources, open as SDL gamepad.
    SDL_JoystickID seat_pad(bool triggers = true)
    {
        const SDL_JoystickID id = attach_pad(triggers);
        open.push_back(SDL_OpenGamepad(id));
        // The table is needed only for the refresh. A reset table gives the single player every
        // device, so a second call adds its pad to the same player.
        SeatTable table;
        seat_table_reset(table);
        seat_devices_refresh(table, handle);
        return id;
    }
    void hit(int slot, int damage)
    {
        CombatEvent& e = world->combat.events[world->combat.event_count++];
        // Entries are reused once event_count goes back to 0; resetting the entry keeps old values
        // out of the fields not set here.
        e = CombatEvent{};
        e.kind = CombatEvent::kRumble;
        e.slot = slot;
        e.value = damage;
    }
    void damage_tick(int slot, int damage)
    {
        // The list holds exactly one event while rumble_on_damage runs. Emptying it afterwards
        // keeps a later direct call from playing the same hit again.
        world->combat.event_count = 0;
        hit(slot, damage);
        rumble_on_damage(rumble, handle, *world);
        world->combat.event_count = 0;
    }
    // Ticks until seat 0 is idle; how many that took.
    int play_out(bool enabled = true)
    {
        int ticks = 0;
        // A phase below 0 means idle. The limit of 1000 makes a program that never ends fail on
        // its count instead of hanging the test.
        while (rumble.programs[0].phase >= 0 && ticks < 1000) {
            rumble_tick(rumble, handle, enabled);
            ++ticks;
        }
        return ticks;
    }

    std::unique_ptr<World> world;
    SeatRumble rumble;
    std::vector<SDL_Gamepad*> open;
};

using Call = pc_test::FrameworkTest::RumbleCall;

// Order and length matter as well as the values, so a repeated or missing command makes the lists
// differ.
bool same(const std::vector<Call>& got, const std::vector<Call>& want)
{
    if (got.size() != want.size())
        return false;
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i].pad != want[i].pad || got[i].triggers != want[i].triggers || got[i].a != want[i].a ||
            got[i].b != want[i].b)
            return false;
    }
    return true;
}

// T marks a trigger command. The pad id is not printed, so lists that differ only in the pad read
// alike.
std::string text_of(const std::vector<Call>& calls)
{
    std::string out;
    for (const Call& c : calls)
        out += (c.triggers ? "T(" : "(") + std::to_string(c.a) + "," + std::to_string(c.b) + ") ";
    return out;
}

TEST_F(SeatRumbleTest, ProgramLengthsFollowTheDamage)
{
    struct Case {
        int damage;
        int ticks[3];
        int total;
    };
    // 499 still takes the short program and 500 the long one. The whole run is 6 ticks longer than
    // its phases: 20 + 10 + 4 + 6 = 40, and 40 + 20 + 10 + 6 = 76.
    for (const Case c :
         {Case{499, {20, 10, 4}, 40}, Case{500, {40, 20, 10}, 76}, Case{100, {20, 10, 4}, 40}}) {
        damage_tick(0, c.damage);
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(rumble.programs[0].phases[p].ticks, c.ticks[p]) << c.damage;
        EXPECT_EQ(play_out(), c.total) << c.damage;
    }
}

TEST_F(SeatRumbleTest, StrengthIsClampedToItsRange)
{
    // Strength follows damage / 1000, held between 0.3 and 1. 100 counts as 300, giving 65000 *
    // 0.3 = 19500, and 5000 gives the full 65000. The last hit of 300 shows that nothing of the
    // strong program remains.
    damage_tick(0, 100);
    const RumbleProgram soft = rumble.programs[0];
    damage_tick(0, 300);
    damage_tick(0, 5000);
    const RumbleProgram hard = rumble.programs[0];
    damage_tick(0, 300);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(rumble.programs[0].phases[p].low, soft.phases[p].low);
        EXPECT_EQ(rumble.programs[0].phases[p].high, soft.phases[p].high);
    }
    EXPECT_EQ(soft.phases[0].low, 19500);
    EXPECT_EQ(soft.phases[2].high, 7500);
    EXPECT_EQ(hard.phases[0].low, 65000);
    EXPECT_EQ(hard.phases[1].high, 35000);
}

TEST_F(SeatRumbleTest, WhatReachesThePad)
{
    const SDL_JoystickID pad = seat_pad();
    damage_tick(0, 1000);
    play_out();
    // The pad only hears changes: the same command each update just extends it.
    const std::vector<Call> want = {
        {pad, false, 65000, 45000}, {pad, true, 32500, 22500}, {pad, false, 0, 0}, {pad, true, 0, 0},
        {pad, false, 50000, 35000}, {pad, true, 25000, 17500}, {pad, false, 0, 0}, {pad, true, 0, 0},
        {pad, false, 30000, 25000}, {pad, true, 15000, 12500}, {pad, false, 0, 0}, {pad, true, 0, 0},
    };
    // Triggers get half the motor values, 65000 / 2 = 32500, and each phase ends with a pair of
    // zeros, so 76 ticks come down to twelve commands.
    EXPECT_TRUE(same(rumble_log, want)) << text_of(rumble_log);
    EXPECT_EQ(rumble.programs[0].rumbling, 0);
}

TEST_F(SeatRumbleTest, VibrationStrengthScalesEveryMotor)
{
    const SDL_JoystickID pad = seat_pad();
    // The setting is applied on top of the program: 65000 * 0.5 = 32500 for the motor, and half of
    // that, 16250, for the trigger.
    brindle_context(handle).player_input_settings(0)->vibration_strength = 0.5f;
    damage_tick(0, 1000);
    rumble_tick(rumble, handle, true);
    EXPECT_TRUE(same(rumble_log, {{pad, false, 32500, 22500}, {pad, true, 16250, 11250}}))
        << text_of(rumble_log);

    rumble_log.clear();
    // A negative strength acts as 0. The phase has not ended, but its command has changed, so
    // zeros go out.
    brindle_context(handle).player_input_settings(0)->vibration_strength = -1.0f;
    rumble_tick(rumble, handle, true);
    EXPECT_TRUE(same(rumble_log, {{pad, false, 0, 0}, {pad, true, 0, 0}})) << text_of(rumble_log);
}

TEST_F(SeatRumbleTest, PadsWithoutTriggerRumbleGetTheMotorsOnly)
{
    const SDL_JoystickID pad = seat_pad(false);
    damage_tick(0, 1000);
    rumble_tick(rumble, handle, true);
    // The trigger command is left out altogether, not sent with zeros.
    EXPECT_TRUE(same(rumble_log, {{pad, false, 65000, 45000}})) << text_of(rumble_log);
}

TEST_F(SeatRumbleTest, BothPadsOfAPlayerRumble)
{
    const SDL_JoystickID a = seat_pad();
    const SDL_JoystickID b = seat_pad();
    damage_tick(0, 1000);
    rumble_tick(rumble, handle, true);
    EXPECT_TRUE(same(rumble_log, {{a, false, 65000, 45000},
                                  {a, true, 32500, 22500},
                                  {b, false, 65000, 45000},
                                  {b, true, 32500, 22500}}))
        << text_of(rumble_log);
}

TEST_F(SeatRumbleTest, PausedTicksStopOnceAndKeepCounting)
{
    const SDL_JoystickID pad = seat_pad();
    damage_tick(0, 1000);
    rumble_tick(rumble, handle, true);
    rumble_log.clear();
    for (int i = 0; i < 5; ++i)
        rumble_tick(rumble, handle, false);
    EXPECT_TRUE(same(rumble_log, {{pad, false, 0, 0}, {pad, true, 0, 0}})) << text_of(rumble_log);
    // One enabled and five disabled ticks have passed, so 40 - 6 = 34 remain in the first phase.
    // Adding those 6 to the rest gives the usual 76: pausing does not lengthen the program.
    EXPECT_EQ(rumble.programs[0].ticks_left, 34);
    EXPECT_EQ(play_out(false) + 6, 76);
}

TEST_F(SeatRumbleTest, ASecondHitRestartsTheProgram)
{
    damage_tick(0, 1000);
    for (int i = 0; i < 5; ++i)
        rumble_tick(rumble, handle, true);
    // 400 takes the short program at 65000 * 0.4 = 26000. The five ticks already played do not
    // count, so a full 40 follow.
    damage_tick(0, 400);
    EXPECT_EQ(rumble.programs[0].phase, 0);
    EXPECT_EQ(rumble.programs[0].ticks_left, 20);
    EXPECT_EQ(rumble.programs[0].phases[0].low, 26000);
    EXPECT_EQ(play_out(), 40);
}

TEST_F(SeatRumbleTest, HitsThatStartNothing)
{
    damage_tick(1, 1000); // a computer pilot
    damage_tick(6, 1000);
    damage_tick(-1, 1000);
    world->combat.event_count = 0;
    CombatEvent other{};
    other.kind = CombatEvent::kHit;
    other.value = 1000;
    // The damage is high enough, but the kind is not kRumble, and that alone keeps a program from
    // starting.
    world->combat.events[world->combat.event_count++] = other;
    rumble_on_damage(rumble, handle, *world);
    for (const RumbleProgram& p : rumble.programs)
        EXPECT_EQ(p.phase, -1);
}

TEST_F(SeatRumbleTest, FreezingStopsTheSeat)
{
    const SDL_JoystickID pad = seat_pad();
    damage_tick(0, 1000);
    rumble_tick(rumble, handle, true);
    rumble_log.clear();
    world->battle_state.slots[0].no_pilot = 1;
    // The event list is empty, so the stop comes from no_pilot alone, and the zeros go out in this
    // call without waiting for a tick.
    rumble_on_damage(rumble, handle, *world);
    EXPECT_TRUE(same(rumble_log, {{pad, false, 0, 0}, {pad, true, 0, 0}})) << text_of(rumble_log);
    EXPECT_EQ(rumble.programs[0].phase, -1);
    EXPECT_EQ(rumble.programs[0].held, 1);
    // Still frozen: a new hit plays.
    damage_tick(0, 1000);
    // held was already 1, so this call does not stop the seat again: the stop belongs to the
    // moment of freezing, not to the whole time frozen.
    EXPECT_EQ(rumble.programs[0].phase, 0);
}

TEST_F(SeatRumbleTest, StopAllStopsAndResets)
{
    const SDL_JoystickID pad = seat_pad();
    damage_tick(0, 1000);
    rumble_tick(rumble, handle, true);
    rumble_log.clear();
    // Set by hand to show that stopping resets phase and rumbling but leaves held as it was.
    rumble.programs[0].held = 1;
    rumble_stop_all(rumble, handle);
    EXPECT_TRUE(same(rumble_log, {{pad, false, 0, 0}, {pad, true, 0, 0}})) << text_of(rumble_log);
    EXPECT_EQ(rumble.programs[0].phase, -1);
    EXPECT_EQ(rumble.programs[0].rumbling, 0);
    EXPECT_EQ(rumble.programs[0].held, 1);
}

} // namespace
