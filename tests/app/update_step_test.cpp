/*
 * Checks how a frame's time and input turn into updates. Some tests set update_clock on a
 * LoopFixture, call poll_frame_input and look at what it leaves in the loop: updates counted,
 * buttons pressed, fight requests taken. Others call apply_scripted_events or build_step_input
 * directly with objects of their own. Within an update a route's tap reaches the pad before the
 * front end ticks, and a press that falls on a skipped update waits for the next tick.
 */
#include "app/update_step.h"

#include <gtest/gtest.h>

#include <cmath>

#include "loop_fixture.h"
#include "world/flow/step_input.h"

namespace {

using loop_test::LoopFixture;

// One update is due for each whole sixtieth of a second, with at most eight in a call, and the
// rest stays on the clock. 0.0499 s is 2.99 sixtieths, so two run and 0.0166 is left; 0.2 s holds
// twelve, so eight run and 0.0667 is left. Sprites are rebuilt only when at least one update ran.
TEST(UpdateStep, ClockToUpdateCounts)
{
    struct Case {
        double clock;
        int updates;
        double left; // before the frame loop's clamp
    };
    const Case cases[] = {
        {0.0, 0, 0.0},       {0.0166, 0, 0.0166},      {1.0 / 60, 1, 0.0},
        {0.0499, 2, 0.0166}, {0.2, 8, 0.2 - 8.0 / 60}, {1.0, 8, 1.0 - 8.0 / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        LoopFixture f;
        f.state->update_clock = c.clock;
        EXPECT_EQ(poll_frame_input(*f.loop), c.updates);
        EXPECT_NEAR(f.state->update_clock, c.left, 1e-4);
        EXPECT_EQ(f.loop->front_end.update_count, c.updates);
        EXPECT_EQ(f.loop->sprites_rebuilt, c.updates > 0);
    }
}

// At cadence 30 the front end ticks on every second update, here the first and third, while
// poll_frame_input still counts each one. The press on the second is kept in carried_buttons,
// handed to the pad on the third though the input is empty by then, and cleared so that it is seen
// once.
TEST(UpdateStep, HalfRateCarriesAPressOnASkippedUpdate)
{
    LoopFixture f;
    f.loop->ui.cadence = 30;
    auto one_update = [&](std::uint16_t pressed) {
        f.seat_input.pads[0].pressed = pressed;
        // Set afresh each time, so exactly one update is due whatever the last call left.
        f.state->update_clock = 1.0 / 60;
        EXPECT_EQ(poll_frame_input(*f.loop), 1);
    };
    one_update(0);
    EXPECT_EQ(f.loop->front_end.update_count, 1);
    one_update(kPadStart); // skipped: the front end does not tick
    EXPECT_EQ(f.loop->front_end.update_count, 1);
    EXPECT_EQ(f.loop->carried_buttons, kPadStart);
    one_update(0);
    EXPECT_EQ(f.loop->front_end.update_count, 2);
    EXPECT_EQ(f.loop->ui.pads[0].pressed, kPadStart);
    EXPECT_EQ(f.loop->carried_buttons, 0);
    one_update(0);
    EXPECT_EQ(f.loop->front_end.update_count, 2);
    EXPECT_EQ(f.loop->ui.pads[0].pressed, 0);
}

TEST(UpdateStep, PressEventSplitsPadAndExtraBits)
{
    LaunchOptions options;
    // The low 16 bits go to the pad and the bits above them, shifted down by 16, to extra_buttons:
    // 0x10010 gives 0x10 and 0x1. The event applies at update 5 itself, not at 4.
    options.presses = {{5, 0x10010}};
    Ui early;
    apply_scripted_events(options, 4, early);
    EXPECT_EQ(early.pads[0].pressed, 0);
    Ui ui;
    apply_scripted_events(options, 5, ui);
    EXPECT_EQ(ui.pads[0].held, 0x10);
    EXPECT_EQ(ui.pads[0].pressed, 0x10);
    EXPECT_EQ(ui.pads[0].repeat, 0x10);
    EXPECT_EQ(ui.extra_buttons, 0x1u);
}

// The pointer moves a twentieth of the way with each update: at 110 it is 10/20 along, at (100,
// 50), and at 119 it is 19/20 along, at (190, 95). Update 100 presses, 100 to 119 hold, and 120
// releases at the end point. Outside that span there is no pointer and its place reads -1.
TEST(UpdateStep, DragRunsTwentyTicks)
{
    LaunchOptions options;
    options.drags = {{100, 0.0f, 0.0f, 200.0f, 100.0f}};
    struct Case {
        int update;
        bool touched;
        float x, y;
        bool pressed, held, released;
    };
    const Case cases[] = {
        {99, false, -1, -1, false, false, false},  {100, true, 0, 0, true, true, false},
        {110, true, 100, 50, false, true, false},  {119, true, 190, 95, false, true, false},
        {120, true, 200, 100, false, false, true}, {121, false, -1, -1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.update);
        // A new Ui for each case shows that the drag's position follows from the update number
        // alone, with nothing kept from earlier updates.
        Ui ui;
        apply_scripted_events(options, c.update, ui);
        EXPECT_EQ(ui.pointer.present, c.touched);
        EXPECT_EQ(ui.pointer.moved, c.touched);
        EXPECT_FLOAT_EQ(ui.pointer.x, c.x);
        EXPECT_FLOAT_EQ(ui.pointer.y, c.y);
        EXPECT_EQ(ui.pointer.clicked, c.pressed);
        EXPECT_EQ(ui.pointer.held, c.held);
        EXPECT_EQ(ui.pointer.released, c.released);
    }
}

TEST(UpdateStep, ClicksAndHoversMatchTheirUpdate)
{
    LaunchOptions options;
    options.clicks = {{3, 10.0f, 20.0f}};
    options.hovers = {{4, 30.0f, 40.0f}};
    Ui click;
    apply_scripted_events(options, 3, click);
    EXPECT_TRUE(click.pointer.clicked);
    EXPECT_FLOAT_EQ(click.pointer.x, 10.0f);
    Ui hover;
    apply_scripted_events(options, 4, hover);
    EXPECT_FALSE(hover.pointer.clicked);
    EXPECT_TRUE(hover.pointer.moved);
    EXPECT_FLOAT_EQ(hover.pointer.y, 40.0f);
}

// With a fade in progress the scripted click is held back, although an update is due.
TEST(UpdateStep, ScriptedEventsWaitOutAFade)
{
    LoopFixture f;
    f.state->options.clicks = {{0, 10.0f, 20.0f}};
    f.loop->ui.fade_phase = 1;
    f.state->update_clock = 1.0 / 60;
    poll_frame_input(*f.loop);
    EXPECT_FALSE(f.loop->ui.pointer.clicked);
}

// The order of the two printed lines is the point: the route names state 0x9f, which is 159,
// before the tick reports 0x9e. A tap made after the tick would name the new state.
TEST(UpdateStep, RouteTapsThePadBeforeTheFrontEndTicks)
{
    LoopFixture f;
    f.loop->route.steps = {{-1, 1, "a+start", "r.txt:1"}};
    // Capture has to start before the update, since both lines are printed during it.
    testing::internal::CaptureStdout();
    f.state->update_clock = 1.0 / 60;
    poll_frame_input(*f.loop);
    // A new front end stands at state 159 with the logo pending, entered by this tick.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "route: r.txt:1 in state 0x9f: a+start\nstate 0x9e  (update 1)\n");
    EXPECT_EQ(f.loop->ui.pads[0].pressed, 0x110);
    EXPECT_EQ(f.loop->ui.pads[0].held, 0x110);
    EXPECT_TRUE(f.loop->route.start);
}

// A failed start in mode 1 ends the program with exit code 1 before any update is counted. In
// modes 2 and 3 the loop goes on, both updates run and the fight stays marked live; mode 3 also
// marks its replay finished. In each case the request is cleared and no battle becomes active.
TEST(UpdateStep, FailedFightStarts)
{
    struct Case {
        int mode;
        int updates;
        bool running;
        int exit_code;
        bool replay_done;
    };
    for (Case c : {Case{1, 0, false, 1, false}, Case{2, 2, true, 0, false}, Case{3, 2, true, 0, true}}) {
        SCOPED_TRACE(c.mode);
        LoopFixture f;
        f.loop->front_end.fight_request.kind = FightKind(c.mode);
        f.state->update_clock = 2.0 / 60;
        testing::internal::CaptureStderr();
        EXPECT_EQ(poll_frame_input(*f.loop), c.updates);
        // Every way out of a start also logs its load time, and the shell's first read of the
        // scene texts the request carries says the fixture has none; the failure is the one
        // other line.
        std::string printed;
        std::istringstream lines(testing::internal::GetCapturedStderr());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("load: battle in ", 0) != 0 && line.rfind("scene text: ", 0) != 0)
                printed += line + "\n";
        EXPECT_EQ(printed.rfind("battle: ", 0), 0u) << printed;
        // The first newline being the last character means one line only. For empty text both
        // sides would be npos and agree, so it is the prefix check above that catches a missing
        // message.
        EXPECT_EQ(printed.find('\n'), printed.size() - 1) << printed;
        EXPECT_EQ(f.state->running, c.running);
        EXPECT_EQ(f.loop->exit_code, c.exit_code);
        EXPECT_EQ(f.loop->front_end.fight_request.kind, FightKind::kNone);
        EXPECT_EQ(f.loop->front_end.fight.replay_finished, c.replay_done);
        EXPECT_EQ(f.loop->front_end.fight.live, c.mode > 1);
        EXPECT_FALSE(f.loop->battle.active);
    }
}

// command_flags are handed over once and cleared, while hold goes into every step. The first build
// gives 0x18, both together, and the second 0x10, the held command alone. The same StepInput is
// used again, so each build must overwrite what the last one left.
TEST(UpdateStep, StepInputTakesTheRouteCommandsForOneTick)
{
    LoopFixture f;
    f.seat_input.pads[2].held = kPadB;
    f.seat_input.aim_pitch[1] = 77;
    f.loop->front_end.scene_text_done = 3;
    RouteRunner& route = f.loop->route;
    route.command_flags = kRouteCommandDoor;
    route.hold = kRouteCommandImmune;
    InputScript script;
    StepInput input;
    build_step_input(input, *f.state, f.seat_input, f.loop->front_end, route, script);
    EXPECT_EQ(input.command_flags, 0x18u);
    EXPECT_EQ(route.command_flags, 0);
    EXPECT_EQ(route.hold, kRouteCommandImmune);
    EXPECT_EQ(input.pads[2].held, kPadB);
    EXPECT_EQ(input.aim[1].b, 77);
    EXPECT_EQ(input.scene_text_ack, 3);
    build_step_input(input, *f.state, f.seat_input, f.loop->front_end, route, script);
    EXPECT_EQ(input.command_flags, 0x10u);

    // A battle script replaces seat 0's pad and its pair.
    f.seat_input.pads[0].held = kPadX;
    f.seat_input.aim_turn[0] = 5;
    // Stick values from -1 to 1 are scaled by 0x7fff, so full left or down is -0x7fff and not
    // -0x8000. The script's pad replaces kPadX rather than adding to it, and the turn of 5 is
    // dropped.
    script.lines = {{2, 1.0f, 0.0f, 0.0f, -1.0f, kPadA}};
    build_step_input(input, *f.state, f.seat_input, f.loop->front_end, route, script);
    EXPECT_EQ(input.pads[0].held, kPadA);
    EXPECT_EQ(input.pads[0].left_x, 0x7fff);
    EXPECT_EQ(input.pads[0].right_y, -0x7fff);
    EXPECT_EQ(input.aim[0].a, 0);
    EXPECT_EQ(script.done, 1);
}

} // namespace
