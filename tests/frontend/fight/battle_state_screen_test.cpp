/*
 * Tests the battle screen from entry to leaving, along with its pause, queued sounds and drawing.
 * The screen's step drives the flow: 0 asks for the fight, 1 waits out the fade-in, 2 watches for
 * a result, 3 fades out and 4 has set exit_index to result - 1. BattleHarness updates go through
 * battle_pause_update, which holds these steps while the pause is open. No simulation runs here,
 * so the tests write fight.live, the outcome fields and the fade phase by hand. The last test uses
 * front_end_tick to follow an exit into the next state.
 */
#include "frontend/fight/battle_state_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "frontend/fight/battle_pause.h"
#include "frontend/fight/battle_queued_cues.h"
#include "frontend/fight/battle_steps.h"
#include "frontend/fight/fight_music.h"
#include "frontend/fight/pause_draw.h"
#include "frontend/front_end.h"
#include "frontend/menu_music_audio.h"
#include "frontend/options_harness.h"
#include "frontend/state_id.h"
#include "music/songs.h"
#include "pc/seats/seat_table.h"
#include "sexp/sexp_parser.h"
#include "world/data/battle_roster.h"
#include "world/world.h"

namespace {

using frontend_test::OptionsHarness;

// A front end in the battle state with a World and a seat table.
struct BattleHarness {
    OptionsHarness h;
    std::unique_ptr<World> world = std::make_unique<World>();
    SeatTable seats;
    // Not connected by the constructor: the tests that leave the state with a fight to record set
    // world->roster to it themselves.
    BattleRoster roster;

    // The world, the seats, the state number and the step are set first, so that
    // battle_state_enter finds a complete front end. The constructor has then already entered the
    // state once.
    BattleHarness()
    {
        h.front_end.world = world.get();
        h.front_end.seats = &seats;
        h.front_end.state = state_number(StateId::kBattle);
        h.front_end.states[state_number(StateId::kBattle)].pause_allowed = true;
        screen_head(h.front_end.screen).step = 0; // as every state entry leaves it
        battle_state_enter(h.front_end, h.ui);
    }

    FrontEnd& fe() { return h.front_end; }
    Ui& ui() { return h.ui; }
    void update() { battle_pause_update(h.front_end, h.ui); }

    // Asks for the fight, has it started and waits out the fade-in.
    void run_to_fight()
    {
        update();
        // Must be set before the loop: the wait in step 1 counts down only while a fight is live,
        // so without it the loop would never end.
        fe().fight.live = true;
        ui().fade_phase = 2;
        while (screen_head(fe().screen).step < 2)
            update();
        // Nothing in this harness advances the fade, so it is ended by hand. A phase other than 0
        // would keep the pause from opening.
        ui().fade_phase = 0;
    }
};

TEST(BattleState, EnterStartsAFreshScreen)
{
    BattleHarness b;
    // These fields are spoiled first, because the constructor has already entered the state and
    // fresh values alone would prove nothing. The quit box cursor must come back as 1, which is
    // "no", so a hasty press does not quit.
    battle_screen(b.fe()).result = 3;
    battle_screen(b.fe()).quit_box_open = true;
    b.fe().fight_ended = true;
    b.fe().pause_open = true;
    b.fe().fight_request.fight_mode = 6;
    battle_state_enter(b.fe(), b.ui());
    EXPECT_EQ(battle_screen(b.fe()).result, 0);
    EXPECT_FALSE(battle_screen(b.fe()).quit_box_open);
    EXPECT_EQ(battle_screen(b.fe()).quit_box_cursor, 1);
    EXPECT_FALSE(b.fe().fight_ended);
    EXPECT_FALSE(b.fe().pause_open);
    EXPECT_EQ(b.fe().fight_request.fight_mode, 0);
}

// The request carries the asking state and, in versus, the line-up the shell hands on.
TEST(BattleState, TheRequestCarriesTheStateAndTheVersusLineUp)
{
    BattleHarness b;
    b.fe().vs.versus_active = true;
    b.fe().vs.joined[0] = true;
    b.fe().vs.joined[2] = true;
    b.fe().vs.stock_loadout[2] = 7;
    b.fe().vs.area = 5;
    // Machine 0 keeps its default, not valid, and machine 1 is filled in. Both must arrive,
    // because seat_kept refers to them by position: seat 2 names entry 1, and dropping entry 0
    // would shift it.
    b.fe().vs.saved_machines.resize(2);
    b.fe().vs.saved_machines[1].valid = true;
    b.fe().vs.saved_machines[1].body.row = 12;
    b.fe().vs.saved_machines[1].weapons[3] = {40, 9};
    b.fe().vs.saved_machines[1].buttons[3] = 2;
    b.fe().vs.saved_index[2] = 1;
    // Set after the entry and before the first update, so it shows that filling in the request
    // leaves fields alone that the battle screen does not own.
    b.fe().fight_request.demo_tournament = 3;
    b.update();
    const FightRequest& request = b.fe().fight_request;
    EXPECT_EQ(request.kind, FightKind::kFight);
    EXPECT_EQ(request.front_end_state, state_number(StateId::kBattle));
    EXPECT_TRUE(request.versus);
    EXPECT_EQ(request.seat_joined, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(request.seat_builds[2], 7);
    EXPECT_EQ(request.seat_kept, (std::array<std::int32_t, 4>{-1, -1, 1, -1}));
    ASSERT_EQ(request.kept_machines.size(), 2u);
    EXPECT_FALSE(request.kept_machines[0].read_ok) << "a damaged machine goes along, never fought with";
    EXPECT_TRUE(request.kept_machines[1].read_ok);
    EXPECT_EQ(request.kept_machines[1].row.body.id, 12);
    EXPECT_EQ(request.kept_machines[1].row.weapons[3].id, 40);
    EXPECT_EQ(request.kept_machines[1].row.weapons[3].tune, 9);
    EXPECT_EQ(request.kept_machines[1].buttons[3], 2);
    EXPECT_EQ(request.stage, 5);
    EXPECT_EQ(request.demo_tournament, 3) << "what a screen set stays";
}

TEST(BattleState, AsksForTheFightThenFadesInWhileItRuns)
{
    BattleHarness b;
    b.fe().states[state_number(StateId::kBattle)].cadence = 30;
    b.update();
    EXPECT_EQ(b.fe().fight_request.kind, FightKind::kFight);
    EXPECT_EQ(screen_head(b.fe().screen).step, 1);
    EXPECT_EQ(battle_screen(b.fe()).timer, 150);

    // Cleared as if the request had been taken up, so that a second request would show at the end
    // of the test.
    b.fe().fight_request.kind = FightKind::kNone;
    b.update();
    EXPECT_EQ(battle_screen(b.fe()).timer, 150) << "no fight live: the wait holds";

    b.fe().fight.live = true;
    b.ui().fade_phase = 2;
    b.update();
    EXPECT_EQ(b.ui().fade_phase, 3) << "the fade-in starts in the first live update";
    EXPECT_EQ(b.ui().fade_time, 30.0f);
    EXPECT_EQ(battle_screen(b.fe()).timer, 149);
    // The first live update took the timer from 150 to 149; these 149 bring it to 0, which is
    // still step 1. Only the next one, at -1, moves on, so the wait lasts 151 live updates.
    for (int i = 0; i < 149; ++i)
        b.update();
    EXPECT_EQ(screen_head(b.fe().screen).step, 1);
    b.update();
    EXPECT_EQ(screen_head(b.fe().screen).step, 2) << "step 2 once the timer is below 0";
    EXPECT_EQ(b.fe().fight_request.kind, FightKind::kNone) << "the fight is asked for once";
}

// One way for a fight to end: the first fields are written into the world, the last three are what
// the screen must make of them.
struct ResultCase {
    const char* name;
    bool vs;
    std::int32_t vs_result;
    std::int32_t outcome;
    std::uint8_t finale;
    // The exit index is this value less one, so the special end's 6 leaves by exit 5.
    std::int32_t result;
    bool vs_after;
    // Set to 2 after result 3 and to 1 after result 4; the other results leave it 0.
    std::int32_t resume;
};

TEST(BattleState, ResultsAndExits)
{
    // Outside versus, outcomes 1 and 2 both give result 1, and the finale flag gives 6 only while
    // the outcome is 0. In versus the round result is taken over as it stands and the other two
    // fields are not looked at, as the last case shows.
    const std::vector<ResultCase> cases = {
        {"won", false, 0, 1, 0, 1, false, 0},
        {"lost", false, 0, 2, 0, 1, false, 0},
        {"special end", false, 0, 0, 1, 6, false, 0},
        {"outcome wins over the special end", false, 0, 2, 1, 1, false, 0},
        {"versus again keeps the versus run", true, 2, 0, 0, 2, true, 0},
        {"versus to the area pick", true, 3, 0, 0, 3, true, 2},
        {"versus to the machine choice", true, 4, 0, 0, 4, true, 1},
        {"versus over", true, 5, 0, 0, 5, false, 0},
        {"versus reads only its own result", true, 5, 1, 1, 5, false, 0},
    };
    for (const ResultCase& c : cases) {
        BattleHarness b;
        b.fe().vs.versus_active = c.vs;
        b.fe().vs.joined[1] = c.vs;
        seat_table_clear(b.seats);
        b.run_to_fight();
        // An update with all three result fields still at 0 must leave the screen in step 2.
        b.update();
        EXPECT_EQ(screen_head(b.fe().screen).step, 2) << c.name << ": nothing decided yet";
        b.world->vs.round_result = c.vs_result;
        b.world->battle_state.outcome = c.outcome;
        b.world->battle_state.finale_reached = c.finale;
        b.update();
        EXPECT_EQ(battle_screen(b.fe()).result, c.result) << c.name;
        EXPECT_EQ(screen_head(b.fe().screen).step, 3) << c.name;
        EXPECT_EQ(b.ui().fade_phase, 1) << c.name << ": fading out";
        EXPECT_EQ(b.ui().fade_time, 30.0f) << c.name << ": over half the cadence";
        b.update();
        EXPECT_EQ(screen_head(b.fe().screen).step, 3) << c.name << ": waits for black";
        EXPECT_EQ(b.fe().exit_index, -1) << c.name;
        // Phase 2 is black. Until it is reached, step 3 holds and exit_index stays -1, so the
        // screen is not left in the middle of the fade.
        b.ui().fade_phase = 2;
        b.update();
        EXPECT_EQ(screen_head(b.fe().screen).step, 4) << c.name;
        EXPECT_EQ(b.fe().exit_index, c.result - 1) << c.name;
        EXPECT_EQ(b.fe().vs.versus_active, c.vs_after) << c.name;
        EXPECT_EQ(b.fe().vs.resume, c.resume) << c.name;
        if (c.vs) {
            // The mode must read 1 while the versus run goes on and 0 once result 5 has ended it.
            EXPECT_EQ(b.seats.seat_mode, c.vs_after ? 1 : 0)
                << c.name << ": the seat table is reset at the end";
        }
    }
}

TEST(BattleState, AbortEndsWithResultOneAndClosesThePause)
{
    BattleHarness b;
    b.run_to_fight();
    b.fe().pause_open = true;
    // Works without any outcome in the world: it sets the result itself and goes straight to step
    // 3. From there the ordinary fade-out leads to exit 0.
    battle_abort(b.fe(), b.ui());
    EXPECT_FALSE(b.fe().pause_open);
    EXPECT_TRUE(b.h.cues().empty()) << "closed quietly";
    EXPECT_EQ(battle_screen(b.fe()).result, 1);
    EXPECT_EQ(screen_head(b.fe().screen).step, 3);
    b.ui().fade_phase = 2;
    b.update();
    EXPECT_EQ(b.fe().exit_index, 0);
}

// One set of conditions for a pause press. vs_phase goes into the world's round_state, and opens
// is the expected outcome.
struct PauseCase {
    const char* name;
    bool allowed;
    std::int32_t fade;
    std::int32_t step;
    std::int32_t vs_phase;
    bool pressed;
    bool opens;
};

TEST(BattlePause, PressTogglesWhenThePauseMayOpen)
{
    // The first case meets all conditions, and each later one changes a single value. Steps 1 and
    // 2 both allow the pause; step 3, a running fade or a round state of 1 forbids it.
    const std::vector<PauseCase> cases = {
        {"press opens", true, 0, 2, 0, true, true},
        {"no press", true, 0, 2, 0, false, false},
        {"state without pause", false, 0, 2, 0, true, false},
        {"fade running", true, 3, 2, 0, true, false},
        {"fading out", true, 0, 3, 0, true, false},
        {"in the fade-in wait", true, 0, 1, 0, true, true},
        {"versus end sequence", true, 0, 2, 1, true, false},
    };
    for (const PauseCase& c : cases) {
        BattleHarness b;
        b.fe().vs.versus_active = true;
        b.fe().fight.live = true;
        b.fe().states[state_number(StateId::kBattle)].pause_allowed = c.allowed;
        b.ui().fade_phase = c.fade;
        screen_head(b.fe().screen).step = c.step;
        b.world->vs.round_state = c.vs_phase;
        // A leftover cursor, to show that opening puts it back on the first item.
        b.fe().pause_cursor = 3;
        battle_pause_check(b.fe(), b.ui(), c.pressed);
        EXPECT_EQ(b.fe().pause_open, c.opens) << c.name;
        if (c.opens) {
            EXPECT_EQ(b.h.cues(), std::vector<int>{13}) << c.name;
            EXPECT_EQ(b.fe().pause_cursor, 0) << c.name;
        }
    }
}

TEST(BattlePause, CloseOnASecondPressAndNothingWithoutAFight)
{
    BattleHarness b;
    b.fe().fight.live = true;
    screen_head(b.fe().screen).step = 2;
    // A quit box left open from before must be closed when the pause opens, or the menu would
    // start inside it.
    battle_screen(b.fe()).quit_box_open = true;
    battle_pause_check(b.fe(), b.ui(), true);
    EXPECT_TRUE(b.fe().pause_open);
    EXPECT_FALSE(battle_screen(b.fe()).quit_box_open);
    battle_pause_check(b.fe(), b.ui(), true);
    EXPECT_FALSE(b.fe().pause_open);

    // With no fight live the check does more than ignore the press: it also clears both loss
    // masks, so an old loss cannot count in the next fight.
    b.fe().fight.live = false;
    b.fe().lost_seats = 3;
    b.fe().lost_seats_seen = 3;
    battle_pause_check(b.fe(), b.ui(), true);
    EXPECT_FALSE(b.fe().pause_open);
    EXPECT_EQ(b.fe().lost_seats, 0u);
    EXPECT_EQ(b.fe().lost_seats_seen, 0u);

    b.fe().fight.live = true;
    // The fight is live again and the button pressed, so the report screen alone keeps the pause
    // shut here.
    b.fe().report.screen = 1;
    battle_pause_check(b.fe(), b.ui(), true);
    EXPECT_FALSE(b.fe().pause_open) << "not over the report screen";
}

TEST(BattlePause, ALostPadOpensThePauseByItself)
{
    BattleHarness b;
    b.fe().vs.versus_active = true;
    b.fe().fight.live = true;
    screen_head(b.fe().screen).step = 2;
    b.fe().states[state_number(StateId::kBattle)].pad_pause = 1;
    // The table is emptied first so that the keyboard takes seat 0, the seat marked as joined
    // below.
    seat_table_clear(b.seats);
    ASSERT_EQ(seat_join(b.seats, DeviceKey{kDeviceKeyboard, -1}), 0);
    b.fe().vs.joined[0] = true;
    b.fe().vs.joined[1] = true; // seat 1 holds no device: its pad is gone
    battle_pause_check(b.fe(), b.ui(), false);
    EXPECT_TRUE(b.fe().pause_open);
    // The mask has one bit for each seat: seat 1 gives 1 << 1 = 2, and seat 0 adds nothing because
    // it holds the keyboard.
    EXPECT_EQ(b.fe().lost_seats, 2u);
    battle_pause_check(b.fe(), b.ui(), false);
    EXPECT_TRUE(b.fe().pause_open) << "no new loss: nothing changes";
    battle_pause_check(b.fe(), b.ui(), true);
    EXPECT_FALSE(b.fe().pause_open) << "a press closes it";
    // The seat is still without a device, so the mask stays 2. Only a change in the losses opens
    // the pause, otherwise the player could never close it.
    battle_pause_check(b.fe(), b.ui(), false);
    EXPECT_FALSE(b.fe().pause_open) << "the same loss does not open it again";
}

TEST(BattlePause, AStoryPadLostOpensThePauseAndTheClosingPressForgetsIt)
{
    BattleHarness b;
    // Versus is off here, so the loss comes from pad_watch and not from the seat table. It is
    // reported as bit 0, which makes lost_seats 1.
    b.fe().states[state_number(StateId::kBattle)].pad_pause = 1;
    b.run_to_fight();
    b.fe().pad_watch.watched = 3;
    b.fe().pad_watch.lost = true;
    battle_pause_check(b.fe(), b.ui(), false);
    EXPECT_TRUE(b.fe().pause_open) << "the loss opens the pause by itself";
    EXPECT_EQ(b.fe().lost_seats, 1u);
    battle_pause_check(b.fe(), b.ui(), false);
    EXPECT_TRUE(b.fe().pause_open);
    EXPECT_TRUE(b.fe().pad_watch.lost) << "no press: the loss stays";
    battle_pause_check(b.fe(), b.ui(), true);
    EXPECT_FALSE(b.fe().pause_open) << "a press closes it";
    EXPECT_FALSE(b.fe().pad_watch.lost);
    EXPECT_EQ(b.fe().pad_watch.watched, -1) << "and forgets the watched pad";
    // With the watch forgotten the mask falls back to 0, unlike in versus, where the empty seat
    // goes on counting.
    battle_pause_check(b.fe(), b.ui(), false);
    EXPECT_EQ(b.fe().lost_seats, 0u);
    EXPECT_FALSE(b.fe().pause_open);
}

TEST(BattlePause, APressOnANewLossWhileOpenClosesAndForgetsIt)
{
    BattleHarness b;
    b.fe().states[state_number(StateId::kBattle)].pad_pause = 1;
    b.run_to_fight();
    battle_pause_check(b.fe(), b.ui(), true);
    ASSERT_TRUE(b.fe().pause_open);
    // The loss arrives while the pause is already open, so the next check sees a new loss and a
    // press together. The press must win: the pause closes and does not open again for that loss.
    b.fe().pad_watch.watched = 3;
    b.fe().pad_watch.lost = true;
    battle_pause_check(b.fe(), b.ui(), true);
    EXPECT_FALSE(b.fe().pause_open);
    EXPECT_FALSE(b.fe().pad_watch.lost);
}

TEST(BattlePause, WithoutPadPauseTheStoryLossIsNotWatched)
{
    BattleHarness b;
    b.run_to_fight();
    b.fe().pad_watch.watched = 3;
    // pad_pause is left unset, so the check must neither open the pause nor use up the flag.
    b.fe().pad_watch.lost = true;
    battle_pause_check(b.fe(), b.ui(), false);
    EXPECT_FALSE(b.fe().pause_open);
    EXPECT_EQ(b.fe().lost_seats, 0u);
    EXPECT_TRUE(b.fe().pad_watch.lost);
}

// Outside versus the mask is 1, in versus it is 2 for seat 1; both show the box. An open options
// overlay hides it even when a pad is lost.
TEST(BattlePause, ThePadMissingBoxShowsOverThePauseButNotOverPcConfig)
{
    struct Case {
        bool vs;
        std::uint32_t lost;
        bool pc_config;
        bool shown;
    };
    const Case cases[] = {
        {false, 1, false, true}, {false, 0, false, false}, {false, 1, true, false},
        {true, 2, false, true},  {true, 0, false, false},
    };
    for (const Case& c : cases) {
        BattleHarness b;
        b.run_to_fight();
        b.fe().vs.versus_active = c.vs;
        b.fe().pause_open = true;
        b.fe().lost_seats = c.lost;
        b.fe().options.overlay_open = c.pc_config;
        // The box notes the update in which it was drawn. With the count at 40 and last_drawn at
        // 0, equality afterwards means that it was drawn in this very update.
        b.fe().update_count = 40;
        b.fe().pad_watch.last_drawn = 0;
        b.update();
        EXPECT_EQ(b.fe().pad_watch.last_drawn == 40, c.shown)
            << "versus " << c.vs << " lost " << c.lost << " pc config " << c.pc_config;
    }
}

TEST(BattlePause, DevSwitchOpensThePauseInItsUpdate)
{
    for (const int at : {4, 5}) {
        // Set before the harness is built and removed in the same pass, so that the variable does
        // not reach other tests.
        setenv("GRAVELSTORM_DEV_PAUSE", "5", 1);
        BattleHarness b;
        b.run_to_fight();
        b.fe().update_count = at;
        b.update();
        EXPECT_EQ(b.fe().pause_open, at == 5) << "update " << at;
        unsetenv("GRAVELSTORM_DEV_PAUSE");
    }
    // The same update number as the pass that opened the pause, now with the variable removed. A
    // value remembered for the whole process would open it here as well.
    BattleHarness b;
    b.run_to_fight();
    b.fe().update_count = 5;
    b.update();
    EXPECT_FALSE(b.fe().pause_open) << "unset";
}

TEST(BattlePause, OpenPauseHoldsTheSteps)
{
    BattleHarness b;
    b.run_to_fight();
    b.fe().pause_open = true;
    // A result is ready, so only the open pause can keep the step at 2.
    b.world->battle_state.outcome = 1;
    b.update();
    EXPECT_EQ(screen_head(b.fe().screen).step, 2) << "no result is taken while paused";
    EXPECT_EQ(b.h.sprites_of(3714).size(), 1u) << "the caption outside versus";
}

// Walks through the versus pause menu: continue, then quit answered with "no", then quit answered
// with "yes". The box cursor is 1 for "no" and 0 for "yes".
TEST(BattlePause, VersusMenuContinueAndQuit)
{
    BattleHarness b;
    b.fe().vs.versus_active = true;
    b.fe().vs.joined[0] = b.fe().vs.joined[1] = true;
    seat_table_clear(b.seats);
    b.run_to_fight();
    b.fe().pause_open = true;
    b.ui().pads[2].pressed = kPadA; // seat 1's pad drives the menu
    b.update();
    EXPECT_FALSE(b.fe().pause_open) << "continue";
    // Cue 5 confirms the item and 13 closes the pause, in that order; 13 is also the sound of
    // opening.
    EXPECT_EQ(b.h.cues(), (std::vector<int>{5, 13}));

    b.ui().cues.clear();
    b.fe().pause_open = true;
    // No new press is set here: the one on pads[2] serves again, now with the cursor on quit.
    b.fe().pause_cursor = 1;
    b.update();
    EXPECT_TRUE(battle_screen(b.fe()).quit_box_open) << "quit opens the box";
    EXPECT_EQ(battle_screen(b.fe()).quit_box_cursor, 1);
    EXPECT_EQ(b.ui().pads[0].pressed, 0) << "the menu pad is given back";

    b.ui().pads[2].pressed = kPadA; // "no"
    b.update();
    EXPECT_FALSE(battle_screen(b.fe()).quit_box_open);
    EXPECT_TRUE(b.fe().pause_open);
    EXPECT_EQ(b.fe().pause_cursor, 0);

    b.fe().pause_cursor = 1;
    b.update();
    battle_screen(b.fe()).quit_box_cursor = 0; // "yes"
    b.ui().pads[2].pressed = kPadA;
    b.update();
    EXPECT_FALSE(b.fe().pause_open);
    // Quitting gives the same result as a versus run that is over, so the normal fade-out follows
    // and the exit index becomes 5 - 1 = 4.
    EXPECT_EQ(battle_screen(b.fe()).result, 5);
    EXPECT_EQ(screen_head(b.fe().screen).step, 3);
    EXPECT_EQ(battle_screen(b.fe()).quit_box_cursor, 1);
    b.ui().fade_phase = 2;
    b.update();
    EXPECT_EQ(b.fe().exit_index, 4);
    EXPECT_FALSE(b.fe().vs.versus_active) << "quitting ends the versus run";
    EXPECT_EQ(b.seats.seat_mode, 0) << "seat 0 back to the keyboard and mouse";
}

// Leaving writes the fight's result only if the fight is still active, and then marks it inactive.
// The length is taken from the ticks, so 77 means recorded and 0 means untouched. The pause is
// closed and fight_ended set in both cases.
TEST(BattleState, LeaveRecordsOutstandingResultsOnly)
{
    for (const bool running : {true, false}) {
        BattleHarness b;
        b.world->roster = &b.roster;
        b.world->battle_state.active = running ? 1 : 0;
        b.world->battle_state.ticks = 77;
        b.world->fighters[1].in_use = 1;
        b.world->fighters[1].seat = 0;
        b.world->fighters[1].index = 1;
        b.fe().pause_open = true;
        battle_state_leave(b.fe(), b.ui());
        EXPECT_EQ(b.world->battle_state.result.length, running ? 77 : 0) << running;
        EXPECT_EQ(b.world->battle_state.active, 0) << running;
        EXPECT_TRUE(b.fe().fight_ended) << running;
        EXPECT_FALSE(b.fe().pause_open) << running;
    }
    BattleHarness b;
    b.world->roster = &b.roster;
    b.world->battle_state.active = 1;
    b.world->battle_state.ticks = 77;
    b.world->fighters[1] = FighterSlot{};
    b.world->fighters[1].in_use = 1;
    b.world->fighters[1].seat = 0;
    b.world->fighters[1].index = 1;
    // The fight is active and the fighter seated as before, so this flag alone must stop the
    // recording.
    b.world->battle_state.slots[1].gone = 1;
    battle_state_leave(b.fe(), b.ui());
    EXPECT_EQ(b.world->battle_state.result.length, 0) << "a done slot writes nothing";
}

// Every seated fighter not done is recorded in slot order into the one result block, so
// the last one's result stays; the pause's playlist edits are committed.
TEST(BattleState, LeaveKeepsTheLastRecordedResultAndCommitsThePlaylists)
{
    BattleHarness b;
    b.world->roster = &b.roster;
    b.world->battle_state.active = 1;
    const std::int32_t kills[] = {0, 4, 0, 9, 0, 6};
    for (int i : {1, 3, 5}) {
        b.world->fighters[i] = FighterSlot{};
        b.world->fighters[i].in_use = 1;
        // Slot 5 has no seat and must be skipped. If it were recorded, its 6 would replace the 9
        // of slot 3; if only the first seated slot were, the result would be 4.
        b.world->fighters[i].seat = i == 5 ? -1 : 0;
        b.world->fighters[i].index = i;
        b.world->fighters[i].combat.ko_count = kills[i];
    }
    b.fe().jukebox.edit_active = 1;
    // The edit works on a full copy of the profile's music settings. Leaving writes the copy back
    // and ends the edit, so it has to start from the current settings.
    b.fe().jukebox.edit_copy = b.world->profile.music;
    b.fe().jukebox.edit_copy.playlists[2][0] = 17;
    b.fe().jukebox.edit_copy.selected = 2;
    battle_state_leave(b.fe(), b.ui());
    EXPECT_EQ(b.world->battle_state.result.ko_count, 9u) << "slot 3, the last seated one";
    EXPECT_EQ(b.world->profile.music.playlists[2][0], 17);
    EXPECT_EQ(b.world->profile.music.selected, 2);
    EXPECT_EQ(b.fe().jukebox.edit_active, 0);
}

TEST(BattleState, QueuedCuesPlayInOrder)
{
    BattleHarness b;
    BattleState& s = b.world->battle_state;
    s.cue_count = 3;
    s.cues[0] = BattleCue{0, {}, 0, 0, 1};
    // The first value is the kind: this is a music cue between two sounds, and it adds no menu
    // sound. For kind 0 the last two values are the bank and the cue.
    s.cues[1] = BattleCue{2, {}, 0, 7, 0};
    s.cues[2] = BattleCue{0, {}, 0, 3, 39};
    battle_queued_cues_play(b.fe(), b.ui());
    ASSERT_EQ(b.ui().cues.size(), 2u);
    EXPECT_EQ(b.ui().cues[0].bank, 0);
    EXPECT_EQ(b.ui().cues[0].cue, 1);
    EXPECT_EQ(b.ui().cues[1].bank, 3);
    EXPECT_EQ(b.ui().cues[1].cue, 39) << "silent: (3, 39) is an ordinary menu sound";
}

// Kind 1 goes to the battle cue's UI sound and kind 3 is a notice: neither is a menu sound.
// In the ending's phase, with audio, (3, 39) is placed at seat 0's fighter instead.
TEST(BattleState, CueKindsAndThePlacedEndingCue)
{
    struct Case {
        const char* name;
        std::uint8_t kind;
        std::int32_t phase;
        bool audio;
        std::size_t menu_sounds;
    };
    // The sound (3, 39) leaves the menu list only when the phase is 3 and audio is present; the
    // last two cases each take away one of these conditions.
    const std::vector<Case> cases = {
        {"a sound", 0, 0, false, 1},
        {"a UI sound cue", 1, 0, false, 0},
        {"a notice", 3, 0, false, 0},
        {"(3, 39) in the ending with audio", 0, 3, true, 0},
        {"(3, 39) in the ending without audio", 0, 3, false, 1},
        {"(3, 39) outside the ending", 0, 2, true, 1},
    };
    for (const Case& c : cases) {
        BattleHarness b;
        frontend_test::MenuMusicAudio music;
        if (c.audio)
            b.ui().audio = &music.audio();
        b.world->battle_phase = c.phase;
        b.world->fighters[2].in_use = 1;
        b.world->fighters[2].seat = 0;
        BattleState& s = b.world->battle_state;
        s.cue_count = 1;
        s.cues[0] = BattleCue{c.kind, {}, 0, 3, 39};
        battle_queued_cues_play(b.fe(), b.ui());
        EXPECT_EQ(b.ui().cues.size(), c.menu_sounds) << c.name;
    }
}

// A UI sound cue starts the track of its code through the Ui, looped by its flag, and is
// no menu sound.
TEST(BattleState, AUiSoundCueStartsItsTrack)
{
    for (const std::int32_t flag : {0, 1}) {
        BattleHarness b;
        frontend_test::MenuMusicAudio music;
        b.ui().audio = &music.audio();
        BattleState& s = b.world->battle_state;
        s.cue_count = 1;
        // For kind 1 the last two values are the track, 57, and the loop flag.
        s.cues[0] = BattleCue{1, {}, 0, 57, flag};
        battle_queued_cues_play(b.fe(), b.ui());
        EXPECT_EQ(music.track(), 57) << flag;
        EXPECT_EQ(music.looped(), flag != 0);
        EXPECT_TRUE(b.ui().cues.empty()) << flag;
    }
}

// The fight-music keys skip on in the running fight and while it fades out, but not in the
// test drive, which keeps its own track.
TEST(BattleState, FightMusicKeysOutsideTheTestDriveOnly)
{
    for (const StateId state : {StateId::kBattle, StateId::kTestDrive}) {
        BattleHarness b;
        // The harness has entered the battle state already; only the number is changed, so both
        // passes go through the same screen steps. The new state needs its own pause_allowed.
        b.fe().state = state_number(state);
        b.fe().states[std::size_t(b.fe().state)].pause_allowed = true;
        // Builds 81 entries with ids 0 to 80 and waves 100 to 180, the first being (song (id 0)
        // (wave 100)).
        std::string songs;
        for (int id = 0; id < 81; ++id)
            songs += "(song (id " + std::to_string(id) + ") (wave " + std::to_string(100 + id) + "))";
        std::string error;
        ASSERT_TRUE(read_songs_document(b.fe().jukebox, bsexp::sexp_parse_text(songs), error)) << error;
        for (int song = 0; song < 13; ++song)
            b.world->story.songs[song] = 1;
        frontend_test::MenuMusicAudio music;
        b.ui().audio = &music.audio();
        b.run_to_fight();
        const bool works = state == StateId::kBattle;

        b.ui().extra_buttons = kFightMusicKeyNext;
        b.update();
        EXPECT_EQ(music.starts(), works ? 1 : 0) << int(state);
        // The key is let go for one update, so that the press after the abort is a new one.
        b.ui().extra_buttons = 0;
        b.update();
        battle_abort(b.fe(), b.ui());
        b.ui().extra_buttons = kFightMusicKeyNext;
        b.update();
        EXPECT_EQ(screen_head(b.fe().screen).step, 3);
        // starts() counts from the beginning of the pass, so 2 means one start in the running
        // fight and one during the fade-out.
        EXPECT_EQ(music.starts(), works ? 2 : 0) << int(state) << ": also while fading out";
    }
}

// The simulation's music cue names the line-up's tournament: a themed one starts its theme
// once, not looped; any other starts nothing, least of all the track of its number.
TEST(BattleState, AMusicCueStartsTheTournamentsTheme)
{
    struct Case {
        std::int32_t tournament;
        std::int32_t track; // -1: nothing starts
    };
    // Tournament 14 must start track 190, not track 14. Tournaments 3 and 7 have no theme, so the
    // track stays -1 and no start is counted.
    for (const Case& c :
         {Case{14, 190}, Case{49, 58}, Case{31, 53}, Case{48, 63}, Case{3, -1}, Case{7, -1}}) {
        BattleHarness b;
        frontend_test::MenuMusicAudio music;
        b.ui().audio = &music.audio();
        BattleState& s = b.world->battle_state;
        s.cue_count = 1;
        s.cues[0] = BattleCue{2, {}, 0, c.tournament, 0};
        battle_queued_cues_play(b.fe(), b.ui());
        EXPECT_EQ(music.track(), c.track) << c.tournament;
        EXPECT_EQ(music.starts(), c.track < 0 ? 0 : 1) << c.tournament;
        EXPECT_FALSE(music.looped()) << c.tournament;
        EXPECT_TRUE(b.ui().cues.empty()) << c.tournament << ": a music cue is no menu sound";
    }
}

// The second argument is the cursor: -1 draws the caption without a menu, other values draw the
// menu. With the last argument true only the cover is drawn, whatever the cursor.
TEST(PauseDraw, CaptionOrMenu)
{
    OptionsHarness h;
    pause_draw(h.ui, -1, false);
    ASSERT_EQ(h.sprites_of(3708).size(), 1u);
    const ui_test::SeenSprite cover = h.sprites_of(3708)[0];
    // Black at about half opacity (alpha 0x80), so the fight stays visible under the pause.
    EXPECT_EQ(cover.color, 0x80000000u);
    EXPECT_EQ(cover.scale_x, 22.0f);
    EXPECT_EQ(cover.scale_y, 17.0f);
    EXPECT_EQ(cover.blend, 4096);
    ASSERT_EQ(h.sprites_of(3714).size(), 1u);
    EXPECT_EQ(h.sprites_of(3714)[0].x, 320.0f);
    EXPECT_TRUE(h.sprites_of(3727).empty());

    // Starts a new frame, so that the counts below do not include the sprites of the call before.
    h.begin_frame();
    pause_draw(h.ui, 1, false);
    ASSERT_EQ(h.sprites_of(3761).size(), 1u);
    EXPECT_EQ(h.sprites_of(3727)[0].color, 0xFF808080u);
    EXPECT_EQ(h.sprites_of(3728)[0].color, 0xFFFFFFFFu);
    EXPECT_NE(h.sprites_of(3728)[0].flags & 0x20u, 0u) << "the item under the cursor pulses";
    EXPECT_EQ(h.sprites_of(3728)[0].y, 248.0f);

    // The cursor is past the two items drawn as these sprites, so neither may be white.
    h.begin_frame();
    pause_draw(h.ui, 3, false);
    EXPECT_EQ(h.sprites_of(3727)[0].color, 0xFF808080u);
    EXPECT_EQ(h.sprites_of(3728)[0].color, 0xFF808080u) << "a PC item selected greys both";

    h.begin_frame();
    pause_draw(h.ui, 0, true);
    EXPECT_EQ(h.sprites_of(3708).size(), 1u);
    EXPECT_TRUE(h.sprites_of(3761).empty()) << "only the cover under the options screen";
}

TEST(PauseDraw, LetterboxBarsSlideWithTheAmount)
{
    // The amount is in 1/65536 units, and 30 is fully in. Each bar moves 32 pixels over that
    // range: at 15 the top bar is at -64 + 16 = -48 and the bottom one at 432 - 16 = 416.
    for (const auto& [amount, top, bottom] : std::vector<std::tuple<std::int32_t, float, float>>{
             {30 << 16, -32.0f, 400.0f}, {15 << 16, -48.0f, 416.0f}, {0, -64.0f, 432.0f}}) {
        OptionsHarness h;
        letterbox_draw(h.ui, amount);
        const std::vector<ui_test::SeenSprite> bars = h.sprites_of(3708);
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_EQ(bars[0].y, top);
        EXPECT_EQ(bars[1].y, bottom);
        EXPECT_EQ(bars[0].x, -32.0f);
        EXPECT_EQ(bars[0].scale_y, 3.5f);
        EXPECT_EQ(bars[0].blend, 0x7FFF);
        EXPECT_EQ(bars[0].color, 0xFF000000u);
    }
}

TEST(BattleState, WarningSpriteOfTheFirstSeatedEntry)
{
    struct WarningCase {
        std::int32_t timer;
        std::int32_t texture;
    };
    // The timer is in 1/65536 units too. 30 still shows the first sprite, 31 already the second,
    // and at 91 there is none.
    for (const WarningCase& c :
         std::vector<WarningCase>{{30 << 16, 3711}, {31 << 16, 3712}, {91 << 16, -1}}) {
        BattleHarness b;
        b.run_to_fight();
        // Slots 0 and 1 are left unused, so the warning has to be found by searching for a seated
        // fighter, not by reading slot 0.
        b.world->fighters[2].in_use = 1;
        b.world->fighters[2].seat = 1;
        b.world->fighters[2].index = 2;
        BattleSlotState& slot = b.world->battle_state.slots[2];
        slot.battle_state = 3;
        slot.sub_phase = 1;
        slot.state_timer = c.timer;
        b.h.begin_frame();
        b.update();
        EXPECT_EQ(b.h.sprites_of(3711).size(), c.texture == 3711 ? 1u : 0u) << c.timer;
        EXPECT_EQ(b.h.sprites_of(3712).size(), c.texture == 3712 ? 1u : 0u) << c.timer;
    }
}

TEST(BattleState, AnExitIsLeftInTheNextTickAndTheNextStateEnteredInTheOneAfter)
{
    struct ExitCase {
        std::int32_t exit;
        std::int32_t next;
    };
    // These pairs are the first six columns of the battle state's exit row. Exit 1 leads back to
    // the battle state itself, so the fight must be ended and asked for anew.
    for (const ExitCase& c : std::vector<ExitCase>{{0, 30}, {1, 6}, {2, 44}, {3, 44}, {4, 40}, {5, 10}}) {
        BattleHarness b;
        // The harness called battle_state_enter directly, so the front end has to be told that the
        // state is entered; otherwise the first tick would not start by leaving it.
        b.fe().entered = true;
        b.fe().exit_index = c.exit;
        front_end_tick(b.fe(), b.ui());
        EXPECT_EQ(b.fe().pending_state, c.next) << c.exit;
        EXPECT_TRUE(b.fe().fight_ended) << c.exit << ": the shell ends the fight before the next entry";
        EXPECT_FALSE(b.fe().entered) << c.exit;
        // Leaving and entering take separate ticks: the first only records the next state, and
        // this one makes it current.
        front_end_tick(b.fe(), b.ui());
        EXPECT_EQ(b.fe().state, c.next) << c.exit;
        if (c.next == state_number(StateId::kBattle)) {
            EXPECT_FALSE(b.fe().fight_ended) << "the entry clears it";
            front_end_tick(b.fe(), b.ui());
            EXPECT_EQ(b.fe().fight_request.kind, FightKind::kFight) << "and asks for the next fight";
        }
    }
    BattleHarness b;
    b.fe().entered = true;
    // The row has no next state for exit 6, so the tick must neither leave the battle state nor
    // clear the index.
    b.fe().exit_index = 6;
    front_end_tick(b.fe(), b.ui());
    EXPECT_EQ(b.fe().exit_index, 6) << "an exit without a row is ignored and kept";
    EXPECT_TRUE(b.fe().entered);
}

} // namespace
