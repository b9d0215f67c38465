/*
 * Tests the ending screen on two levels. The event functions are called directly with a hand-built
 * SceneEnding and an EndingScreen that carries the previous event, phase and afterimage from one
 * call to the next. The state itself runs through its enter, update and leave calls on an
 * EndingRun, where step climbs from 0: the set-up requests the fight, the fight's end starts the
 * switch-off, then come the black hold and the exit. Effects depend on earlier calls, so the order
 * of updates and ticks is part of what is tested. The switch-off window is also compared with a
 * Python model run as a child process.
 */
#include "frontend/fight/ending_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "frontend/fight/ending_effects.h"
#include "frontend/front_end.h"
#include "frontend/options_harness.h"
#include "frontend/state_id.h"
#include "support/test_support.h"
#include "world/data/battle_data.h"
#include "world/world.h"

namespace {

using frontend_test::OptionsHarness;

// One second in 16.16 fixed point, so 1.5 seconds is stored as 98304.
constexpr std::int32_t kEdOne = 65536;

// An ending whose events 8..18 have these fade-in, fade-out and flash times (seconds).
SceneEnding ed_ending_with(std::int32_t event, float fade_in, float fade_out, float flash)
{
    SceneEnding ending;
    // With no ending loaded the flash time reads as 0 whatever the shot holds, so the flag must be
    // set.
    ending.loaded = 1;
    // Shots are indexed from event 8, so event 9 is shots[1]. The caller must pass an event in
    // 8..18; the other shots keep their defaults.
    SceneEnding::Shot& shot = ending.shots[event - SceneEnding::kFirstState];
    // The cast drops the fraction: 3.7 seconds becomes 242483. Times such as 0.25 or 1.5 convert
    // exactly and read back unchanged.
    shot.fade_in = std::int32_t(fade_in * kEdOne);
    shot.fade_out_at = std::int32_t(fade_out * kEdOne);
    shot.capture = std::int32_t(flash * kEdOne);
    return ending;
}

TEST(EndingEffects, TheThreeTimesOfAnEvent)
{
    const SceneEnding ending = ed_ending_with(9, 1.5f, 2.0f, 3.25f);
    EXPECT_FLOAT_EQ(ending_fade_in_seconds(ending, 9), 1.5f);
    EXPECT_FLOAT_EQ(ending_fade_out_seconds(ending, 9), 2.0f);
    EXPECT_FLOAT_EQ(ending_flash_seconds(ending, 9), 3.25f);
    EXPECT_EQ(ending_flash_seconds(ending, 7), 0.0f) << "outside 8..18";
    EXPECT_EQ(ending_flash_seconds(ending, 19), 0.0f);
    EXPECT_EQ(ending_flash_seconds(SceneEnding{}, 9), 0.0f) << "no ending loaded";
}

// A scripted sequence of the first fighter's events and what each update asks for.
TEST(EndingEffects, ScriptedEventSequences)
{
    // The flash of 3.7 seconds is not whole on purpose of the case: only its 3 full seconds count
    // towards the afterimage's length.
    SceneEnding ending = ed_ending_with(9, 0.5f, 2.0f, 3.7f);
    ending.shots[10 - 8].fade_in = kEdOne; // event 10 fades in over 1 second
    // One update's input, followed by what it must return. A fade of -1 means that no fade is
    // asked for, which keeps it apart from a real length or speed.
    struct Step {
        std::int32_t number;
        std::int32_t phase;
        float time;
        std::int32_t tick;
        bool frame_copy;
        float fade_in;
        float fade_out;
        bool afterimage;
        float alpha;
        bool release;
        std::int32_t flash_length;
    };
    // The rows share one screen and cannot be reordered. The afterimage's alpha is (6 - 1 -
    // elapsed ticks) / 6 from tick 110: 5/6 at 110, 3/6 at 112 and 0 at 115. At 116 the 6 ticks
    // are over, so release is asked for once and the length returns to 0.
    const Step steps[] = {
        // Event 9 begins in phase 0: no copy before its phase runs.
        {9, 0, 8.0f, 100, false, -1, -1, false, 0, false, 0},
        // Phase 1: the fade-in starts once, the copy waits for the last 4 seconds.
        {9, 1, 8.0f, 101, false, 0.5f, -1, false, 0, false, 0},
        {9, 1, 5.0f, 102, false, -1, -1, false, 0, false, 0},
        {9, 1, 4.0f, 103, true, -1, -1, false, 0, false, 0},
        // Passing the fade-out time 2.0 starts a fade-out at the time left as its speed.
        {9, 1, 2.5f, 104, true, -1, -1, false, 0, false, 0},
        {9, 1, 1.5f, 105, true, -1, 1.5f, false, 0, false, 0},
        {9, 1, 1.0f, 106, true, -1, -1, false, 0, false, 0},
        // The change to event 10 starts the afterimage: 2 x 3 whole seconds = 6 ticks.
        {10, 0, 9.0f, 110, false, -1, -1, true, 5.0f / 6.0f, false, 6},
        {10, 1, 9.0f, 112, false, 1.0f, -1, true, 3.0f / 6.0f, false, 6},
        {10, 1, 8.0f, 115, false, -1, -1, true, 0.0f, false, 6},
        {10, 1, 7.0f, 116, false, -1, -1, false, 0, true, 0},
        // Event 11 follows an event without a flash: no afterimage.
        {11, 1, 7.0f, 120, false, -1, -1, false, 0, false, 0},
        // Outside 8..18 nothing is asked and nothing changes.
        {19, 1, 7.0f, 121, false, -1, -1, false, 0, false, 0},
    };
    EndingScreen screen;
    for (const Step& s : steps) {
        const EndingEffects e = ending_event_update(screen, ending, {s.number, s.phase, s.time}, s.tick);
        const std::string at = "event " + std::to_string(s.number) + " tick " + std::to_string(s.tick);
        EXPECT_EQ(e.frame_copy, s.frame_copy) << at;
        EXPECT_FLOAT_EQ(e.fade_in, s.fade_in) << at;
        EXPECT_FLOAT_EQ(e.fade_out, s.fade_out) << at;
        EXPECT_EQ(e.afterimage, s.afterimage) << at;
        EXPECT_FLOAT_EQ(e.alpha, s.alpha) << at;
        EXPECT_EQ(e.release, s.release) << at;
        EXPECT_EQ(screen.flash_length, s.flash_length) << at;
    }
    // The start tick outlives the release; a flash_length of 0 is what marks the afterimage as
    // over.
    EXPECT_EQ(screen.flash_start, 110);
    EXPECT_EQ(screen.previous_event, 11) << "event 19 left the previous event alone";
}

TEST(EndingEffects, AFlashBelowOneSecondGivesNoAfterimage)
{
    // 0.75 seconds has 0 whole seconds, so the length comes to 2 x 0 = 0 ticks.
    const SceneEnding ending = ed_ending_with(8, 0.0f, 0.0f, 0.75f);
    EndingScreen screen;
    // This update makes 8 the previous event. Without it the change to 9 would have no flash time
    // to look at, and the test would pass for the wrong reason.
    ending_event_update(screen, ending, {8, 1, 3.0f}, 10);
    const EndingEffects e = ending_event_update(screen, ending, {9, 0, 3.0f}, 11);
    EXPECT_FALSE(e.afterimage);
    EXPECT_EQ(screen.flash_length, 0);
}

TEST(EndingEffects, TheFadeInComesBackWithThePhase)
{
    const SceneEnding ending = ed_ending_with(12, 0.25f, 0.0f, 0.0f);
    EndingScreen screen;
    EXPECT_FLOAT_EQ(ending_event_update(screen, ending, {12, 1, 3.0f}, 1).fade_in, 0.25f);
    EXPECT_FLOAT_EQ(ending_event_update(screen, ending, {12, 1, 2.0f}, 2).fade_in, -1.0f);
    // Leaving phase 1 asks for nothing itself but arms the fade-in again, so the return to phase 1
    // at tick 4 gives 0.25 once more.
    EXPECT_FLOAT_EQ(ending_event_update(screen, ending, {12, 2, 2.0f}, 3).fade_in, -1.0f);
    EXPECT_FLOAT_EQ(ending_event_update(screen, ending, {12, 1, 2.0f}, 4).fade_in, 0.25f);
    EXPECT_FLOAT_EQ(ending_event_update(screen, ending, {12, 1, 2.0f}, 5).fade_out, -1.0f)
        << "a fade-out time of 0 never fades out";
}

std::vector<std::string> ed_switch_off_model(const std::vector<std::int32_t>& updates)
{
    // Declared before the pipe, so it is destroyed after it: pclose has waited for the child by
    // the time the directory object goes.
    const qt_test::TempDir dir;
    std::string text;
    for (const std::int32_t a : updates)
        text += std::to_string(a) + "\n";
    qt_test::write_file(dir / "updates.txt", text);
    // The interpreter and the script path come from macros. The script reads one update number per
    // line on its standard input and must answer each with one line holding width, height and
    // brightness.
    const std::string command =
        std::string(QT_PC_CONFIG_PYTHON) + " " + QT_SWITCH_OFF_MODEL + " < " + (dir / "updates.txt").string();
    std::vector<std::string> lines;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    // A failed popen gives an empty list, which the caller's size check turns into a test failure.
    // The null pointer is not passed to pclose.
    if (!pipe)
        return lines;
    // A line must fit in 255 characters, or fgets would split it into several entries and the line
    // count would no longer match.
    char line[256];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr)
        lines.emplace_back(line);
    return lines;
}

TEST(EndingSwitchOff, TheWindowFollowsThePythonInterpolation)
{
    std::vector<std::int32_t> updates;
    for (std::int32_t a = 0; a <= kSwitchOffLastUpdate; ++a)
        updates.push_back(a);
    const std::vector<std::string> lines = ed_switch_off_model(updates);
    // This has to be an ASSERT, since the loop below indexes lines by the position in updates.
    ASSERT_EQ(lines.size(), updates.size());
    for (std::size_t i = 0; i < updates.size(); ++i) {
        std::istringstream in(lines[i]);
        float w = 0, h = 0, b = 0;
        in >> w >> h >> b;
        const SwitchOffWindow window = switch_off_window(updates[i]);
        EXPECT_NEAR(window.width, w, 1e-6) << "a " << updates[i];
        EXPECT_NEAR(window.height, h, 1e-6) << "a " << updates[i];
        EXPECT_NEAR(window.brightness, b, 1e-6) << "a " << updates[i];
    }
    // A fixed value checked without the model, so an error shared by both sides would still show
    // here.
    const SwitchOffWindow first = switch_off_window(1);
    EXPECT_EQ(first.width, 0.25f) << "below 2 the window holds key 0";
}

// The ending state on a World with a fight and its data.
struct EndingRun {
    // The harness owns the front end and the Ui. The World belongs to this struct, and the front
    // end gets only a raw pointer to it.
    OptionsHarness h;
    std::unique_ptr<World> world = std::make_unique<World>();
    std::shared_ptr<BattleData> data = std::make_shared<BattleData>();

    explicit EndingRun(std::int32_t cadence = 60)
    {
        FrontEnd& fe = h.front_end;
        fe.world = world.get();
        fe.pending_state = -1;
        fe.state = state_number(StateId::kEndingData);
        // The cadence is the state's updates per second, kept in the entry for the current state,
        // so fe.state must be set first.
        fe.states[std::size_t(fe.state)].cadence = cadence;
        // The schedule tables get default entries, so that lookups below these sizes, such as
        // tournament 0, find a record.
        fe.schedule.tournaments.assign(56, {});
        fe.schedule.rules.assign(28, {});
        fe.schedule.days.assign(60, {});
        fe.schedule.pools.assign(272, {});
        // The variant must hold an EndingScreen before screen() is called, because std::get throws
        // for any other alternative.
        fe.screen.emplace<EndingScreen>();
        ending_data_enter(fe, h.ui);
    }

    FrontEnd& fe() { return h.front_end; }
    Ui& ui() { return h.ui; }
    EndingScreen& screen() { return std::get<EndingScreen>(h.front_end.screen); }
    void update()
    {
        // The tick moves on after the update, so the first update sees the starting tick and
        // elapsed ticks equal elapsed updates.
        ending_data_update(fe(), ui());
        ++ui().tick;
    }
    void start_fight()
    {
        // The set-up update has to come first, as it makes the fight request and moves to step 1.
        // The two lines after it then stand in for the fight having loaded.
        update();
        fe().fight.live = true;
        world->battle_data = data;
    }
};

TEST(EndingData, EnterStartsWithoutAPreviousEvent)
{
    EndingRun e;
    // -1 lies outside 8..18, so it cannot be taken for an event with a flash time.
    EXPECT_EQ(e.screen().previous_event, -1);
    EXPECT_EQ(e.screen().previous_phase, -1);
    EXPECT_EQ(e.screen().countdown, 0);
    EXPECT_EQ(e.screen().flash_length, 0);
    EXPECT_EQ(e.screen().step, 0);
}

TEST(EndingData, TheSetUpAsksForTheFightOnGroupTwo)
{
    EndingRun e;
    BattleSlotEntry& entry = e.world->rumble[2].roster[0];
    // The fields start with values other than the expected ones, so that a reset shows: lineup 17
    // and player 3 must become 0, while id 33 must survive.
    entry.body.id = 33;
    entry.player = 3;
    e.world->story.lineup[2] = 17;
    e.fe().pause_open = true;
    e.update();
    EXPECT_EQ(e.world->story.area_selected, 4);
    EXPECT_EQ(e.world->story.lineup[2], 0) << "group 2 set up for tournament 0";
    EXPECT_EQ(entry.body.id, 33) << "its first entry kept";
    EXPECT_EQ(entry.player, 0);
    EXPECT_EQ(e.fe().fight_request.kind, FightKind::kFight);
    EXPECT_EQ(e.fe().fight_request.fight_mode, 3);
    EXPECT_EQ(e.fe().fight_request.front_end_state, 10);
    EXPECT_FALSE(e.fe().pause_open);
    EXPECT_EQ(e.ui().fade_phase, 1) << "fading out";
    EXPECT_EQ(e.screen().step, 1);
}

TEST(EndingData, TheLastEventBlinksOnOddHalfSteps)
{
    // Halved with integer division, these counts give 1, 1, 2 and 3, so the sprites are lit for 2,
    // 3 and 6 and dark for 4.
    for (const std::int64_t step_count : {2, 3, 4, 6}) {
        EndingRun e;
        e.start_fight();
        e.world->fighters[0].in_use = 1;
        // The seat links the fighter to battle_state.slots[0], where the event and its phase are
        // set below.
        e.world->fighters[0].seat = 0;
        BattleSlotState& slot = e.world->battle_state.slots[0];
        slot.battle_state = 18;
        slot.sub_phase = 1;
        slot.state_timer = 30 * kEdOne;
        e.world->step_count = step_count;
        e.h.begin_frame();
        e.update();
        const bool lit = (step_count / 2) % 2 == 1;
        EXPECT_EQ(e.h.sprites_of(3063).size(), lit ? 1u : 0u) << step_count;
        EXPECT_EQ(e.h.sprites_of(3074).size(), lit ? 1u : 0u) << step_count;
    }
}

TEST(EndingData, SwitchOffBlackHoldAndExit)
{
    for (const std::int32_t cadence : {60, 30}) {
        EndingRun e(cadence);
        e.start_fight();
        // Phase 6 is how the fight's end reaches the state: the next update goes from step 1 to
        // step 2.
        e.world->battle_phase = 6;
        e.update();
        ASSERT_EQ(e.screen().step, 2) << cadence;
        EXPECT_TRUE(e.fe().pause_open);
        EXPECT_EQ(e.ui().fade_phase, 0) << "the fade is cleared";
        // The update that entered step 2 is not counted. At 30 a second, a grows by one every two
        // updates, so it passes 10 on the 22nd.
        std::int32_t switch_off_updates = 0;
        while (e.screen().step == 2) {
            e.update();
            ++switch_off_updates;
        }
        // From the update the fight ended in (a = 0) to the last window (a = 10) is 11 updates
        // at 60 a second and twice as many at 30; the next update covers the screen.
        EXPECT_EQ(switch_off_updates, 11 * (60 / cadence)) << cadence;
        EXPECT_EQ(e.screen().countdown, 2 * cadence);
        std::int32_t black = 0;
        while (e.screen().step == 3) {
            e.update();
            ++black;
        }
        // The countdown takes 120 or 60 updates, and one more leaves the step, giving 121 or 61.
        EXPECT_EQ(black, 2 * cadence + 1) << cadence << ": two seconds of black";
        EXPECT_EQ(e.screen().step, 4);
        // Reaching step 4 does not exit yet; the exit is set by the following update.
        EXPECT_EQ(e.fe().exit_index, -1);
        e.update();
        EXPECT_EQ(e.fe().exit_index, 0);
        EXPECT_EQ(e.screen().step, 5);
    }
}

TEST(EndingData, TheSwitchOffCoversAllButTheWindow)
{
    EndingRun e;
    e.start_fight();
    e.world->battle_phase = 6;
    // This update enters step 2 and records switch_off_start, which the tick below is measured
    // from.
    e.update();
    // a = 5: a full-width window 0.525 of the height high, fully bright.
    e.ui().tick = e.screen().switch_off_start + 5;
    e.h.begin_frame();
    ending_data_update(e.fe(), e.ui());
    const std::vector<ui_test::SeenSprite> quads = e.h.sprites_of(3708);
    ASSERT_EQ(quads.size(), 2u) << "above and below; no sides and no darkening";
    // The window is 252 high, centred on 240: the upper band covers 0 to 114 and the lower one
    // starts at 366. A quad is 32 high before scaling, so the upper scale is 3.5625.
    const float h = 480.0f * 0.525f;
    EXPECT_FLOAT_EQ(quads[0].y, 0.0f);
    EXPECT_NEAR(quads[0].scale_y * 32.0f, 240.0f - h / 2.0f, 1e-3);
    EXPECT_NEAR(quads[1].y, 240.0f + h / 2.0f, 1e-3);
}

TEST(EndingData, LeaveEndsTheFight)
{
    EndingRun e;
    e.start_fight();
    // Each of these is set away from its cleared value first, so the checks prove that leaving
    // resets it.
    e.fe().pause_open = true;
    e.fe().fight_request.fight_mode = 3;
    e.world->story.area_selected = 4;
    ending_data_leave(e.fe(), e.ui());
    EXPECT_TRUE(e.fe().fight_ended);
    EXPECT_FALSE(e.fe().pause_open);
    EXPECT_EQ(e.fe().fight_request.fight_mode, 0);
    EXPECT_EQ(e.world->story.area_selected, 0);
}

} // namespace
