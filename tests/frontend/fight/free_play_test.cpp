/*
 * Runs free play's enter and update against a real World and checks the fight set-up, the pause
 * menu and the way out. PracticeRun fills the front end and calls the enter in its constructor, so
 * a test begins with the set-up already made. Tests of the fight itself call run_to_fight next,
 * then open the pause or end the fight by hand and make one more update. The outcome is read from
 * the front end's request, group 3 of the World's rumble roster and the BattleScreen held in the
 * screen variant.
 */
#include "frontend/fight/free_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <variant>

#include "frontend/fight/battle_steps.h"
#include "frontend/front_end.h"
#include "frontend/options_harness.h"
#include "frontend/state_id.h"
#include "pc/pads/pad_state.h"
#include "world/world.h"

namespace {

using frontend_test::OptionsHarness;

constexpr std::int32_t kFpMachine = 1041;

// A front end in free play with a World, a roster holding loadout row 1041 and the tables
// a group set-up reads.
struct PracticeRun {
    OptionsHarness h;
    std::unique_ptr<World> world = std::make_unique<World>();

    explicit PracticeRun(std::int32_t kind)
    {
        FrontEnd& fe = h.front_end;
        fe.world = world.get();
        fe.pending_state = -1;
        fe.state = state_number(StateId::kFreePlay);
        fe.states[std::size_t(fe.state)].pause_allowed = true;
        fe.states[std::size_t(fe.state)].cadence = 60;
        fe.schedule.tournaments.assign(56, {});
        fe.schedule.rules.assign(28, {});
        fe.schedule.days.assign(60, {});
        fe.schedule.pools.assign(272, {});
        BattlePilotRow pilot{};
        pilot.identity = 12;
        pilot.team = 5;
        pilot.reaction = 9;
        fe.roster.pilots = {pilot};
        // Loadout rows are addressed by their own number, so the table needs 1042 rows for row
        // 1041 to exist; the others stay blank.
        fe.roster.loadouts.assign(std::size_t(kFpMachine) + 1, {});
        BattleLoadoutRow& row = fe.roster.loadouts[std::size_t(kFpMachine)];
        row.body = {21, 2};
        row.leg = {22, 0};
        row.weapons[0] = {23, 1};
        row.chip = {24, 0};
        row.color = 7;
        fe.practice_kind = kind;
        // Left-over levels in both entries. A set-up that clears an entry before filling it brings
        // the level back to 0, which the table test looks for.
        world->rumble[3].roster[0].level = 44;
        world->rumble[3].roster[1].level = 45;
        screen_head(fe.screen).step = 0;
        // Comes last, because the enter reads the tables, the kind and the World filled in above.
        free_play_enter(fe, h.ui);
    }

    FrontEnd& fe() { return h.front_end; }
    Ui& ui() { return h.ui; }
    BattleScreen& screen() { return std::get<BattleScreen>(h.front_end.screen); }
    // One update with these presses on the menu pad.
    void press(std::uint16_t buttons)
    {
        // Cues from earlier updates are dropped, so a test finds only what this press played.
        ui().cues.clear();
        ui().pads[0].pressed = buttons;
        ui().pads[0].repeat = buttons;
        free_play_update(fe(), ui());
        // The pad is let go after the update, so one press lasts for exactly one update.
        ui().pads[0] = PadState{};
    }

    // The fight asked for, started and faded in.
    void run_to_fight()
    {
        free_play_update(fe(), ui());
        // Set by hand, since no real fight is started here. The update before it is the one in
        // which the fight is asked for.
        fe().fight.live = true;
        // Phase 2 is a finished fade to black. It is held through the loop so that no step waits
        // for a fade.
        ui().fade_phase = 2;
        while (screen_head(fe().screen).step < kBattleRunningStep)
            free_play_update(fe(), ui());
        // Back to idle, so the tests begin with a running fight and no fade under way.
        ui().fade_phase = 0;
    }
};

TEST(FreePlay, PracticeKindsAsATable)
{
    struct Case {
        std::int32_t kind;
        std::int32_t tournament;
        bool second;
    };
    // Kinds 1 and 2 share tournament 55 and differ only in the second fighter; kinds 0 and 3 both
    // take tournament 0 with one fighter.
    const Case cases[] = {{0, 0, false}, {1, 55, false}, {2, 55, true}, {3, 0, false}};
    for (const Case& c : cases) {
        PracticeRun p(c.kind);
        const PracticeSetup& s = p.fe().practice;
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.tournament, c.tournament) << c.kind;
        EXPECT_EQ(s.second_fighter, c.second) << c.kind;
        EXPECT_EQ(s.fight_kind, 4);
        EXPECT_EQ(s.machine, kFpMachine);
        EXPECT_EQ(p.world->story.lineup[3], c.tournament) << c.kind << ": group 3 set up for it";
        EXPECT_EQ(p.world->story.area_selected, 6);
        EXPECT_EQ(p.world->battle_state.free_play_mode, c.kind);
        EXPECT_EQ(p.fe().fight_request.chosen_build, kFpMachine);
        EXPECT_EQ(p.fe().fight_request.fight_mode, 4);

        const BattleSlotEntry& first = p.world->rumble[3].roster[0];
        EXPECT_EQ(first.body.id, 21);
        EXPECT_EQ(first.body.tune, 2);
        EXPECT_EQ(first.leg.id, 22);
        EXPECT_EQ(first.weapons[0].id, 23);
        EXPECT_EQ(first.chip.id, 24);
        EXPECT_EQ(first.color, 7);
        EXPECT_EQ(first.pilot_identity, 12);
        EXPECT_EQ(first.pilot_team, 5) << "pilot row 0's own team";
        EXPECT_EQ(first.reaction, 9);
        EXPECT_EQ(first.level, 0) << "cleared first";
        EXPECT_EQ(first.player, 0);
        EXPECT_EQ(first.queue, -1);
        EXPECT_EQ(first.ticket.opponent, -1);

        const BattleSlotEntry& second = p.world->rumble[3].roster[1];
        if (c.second) {
            EXPECT_EQ(second.body.id, 21);
            // The second fighter has the same machine as the first but team 11 instead of the
            // pilot row's 5, and player -1 with an AI profile.
            EXPECT_EQ(second.pilot_team, 11);
            EXPECT_EQ(second.ai_profile, 4);
            EXPECT_EQ(second.player, -1);
            EXPECT_EQ(second.level, 0);
        } else {
            EXPECT_NE(second.pilot_team, 11) << c.kind << ": no second fighter";
        }
        EXPECT_EQ(p.screen().result, 0) << "the battle state's enter ran";
    }
}

TEST(FreePlay, AKindOutsideTheRangeIsKindZero)
{
    // The valid kinds are 0 to 3: -1 and 4 lie just outside each end, 99 far beyond.
    for (const std::int32_t kind : {-1, 4, 99}) {
        const PracticeSetup s = practice_setup_for(kind);
        EXPECT_EQ(s.kind, 0) << kind;
        EXPECT_EQ(s.tournament, 0) << kind;
        EXPECT_FALSE(s.second_fighter) << kind;
    }
}

TEST(FreePlay, QuitInThePauseEndsTheFightAtOnceWithResultSix)
{
    PracticeRun p(1);
    p.run_to_fight();
    p.fe().pause_open = true;
    // Row 1 of the pause is Quit and row 0 is Continue.
    p.fe().pause_cursor = 1;
    p.press(kPadA);
    EXPECT_EQ(p.world->battle_phase, 6) << "the World's battle result";
    EXPECT_FALSE(p.fe().pause_open);
    EXPECT_EQ(p.screen().result, 1) << "aborted";
    EXPECT_EQ(screen_head(p.fe().screen).step, kBattleFadingStep);
    const std::vector<int> cues = p.h.cues();
    // The cues are searched for and not compared as a list, so their order and any further cues do
    // not matter here.
    EXPECT_NE(std::find(cues.begin(), cues.end(), 5), cues.end());
    EXPECT_NE(std::find(cues.begin(), cues.end(), 13), cues.end());
}

TEST(FreePlay, ContinueClosesThePauseAndTheFightGoesOn)
{
    PracticeRun p(0);
    p.run_to_fight();
    p.fe().pause_open = true;
    p.fe().pause_cursor = 0;
    p.press(kPadA);
    EXPECT_FALSE(p.fe().pause_open);
    // The phase must stay 0, as a 6 would make the running step abort the fight.
    EXPECT_EQ(p.world->battle_phase, 0);
    EXPECT_EQ(p.screen().result, 0);
    EXPECT_EQ(screen_head(p.fe().screen).step, kBattleRunningStep);
}

TEST(FreePlay, TheCursorMovesOverContinueQuitAndThePcItems)
{
    PracticeRun p(0);
    p.run_to_fight();
    p.fe().pause_open = true;
    p.fe().pause_cursor = 0;
    p.press(kPadDown);
    EXPECT_EQ(p.fe().pause_cursor, 1);
    p.press(kPadDown);
    EXPECT_EQ(p.fe().pause_cursor, 2) << "onto the first PC item";
    EXPECT_TRUE(p.fe().pause_open);
}

TEST(FreePlay, TheWorldsEndOfTheFightAbortsItInTheRunningStep)
{
    PracticeRun p(3);
    p.run_to_fight();
    // The same value that Quit writes, here set as if the World had ended the fight by itself,
    // with the pause closed.
    p.world->battle_phase = 6;
    free_play_update(p.fe(), p.ui());
    EXPECT_EQ(p.screen().result, 1);
    EXPECT_EQ(screen_head(p.fe().screen).step, kBattleFadingStep);
}

TEST(FreePlay, AFinishedFightLeavesForTheHelpMenu)
{
    PracticeRun p(2);
    p.run_to_fight();
    p.world->battle_phase = 6;
    free_play_update(p.fe(), p.ui());
    // The update before only began the fade out. With the screen reported black, the next one
    // finishes the battle steps and picks exit 0.
    p.ui().fade_phase = 2;
    free_play_update(p.fe(), p.ui());
    EXPECT_EQ(screen_head(p.fe().screen).step, kBattleDoneStep);
    EXPECT_EQ(p.fe().exit_index, 0);
}

} // namespace
