/*
 * Checks how a test drive puts the chosen garage's machine into the fight, and what its update
 * does with music and with the end of the drive. Drive fills two garages with machines that differ
 * only in the body, so a test can tell which one the enter took. RunningDrive enters as well and
 * goes straight to the running step, with an engine that records music starts. The update tests
 * then set the World's battle phase by hand and read the track, the result and the step.
 */
#include "frontend/fight/test_drive.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "frontend/fight/battle_steps.h"
#include "frontend/front_end.h"
#include "frontend/garage/garage_status.h"
#include "frontend/menu_music_audio.h"
#include "save/save_snapshot.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "world/flow/rumble_entries.h"
#include "world/world.h"

namespace {

struct Drive {
    std::unique_ptr<World> world = std::make_unique<World>();
    FrontEnd front_end;
    Ui ui;

    Drive()
    {
        front_end.world = world.get();
        front_end.pending_state = -1;
        front_end.state = 47;
        front_end.schedule.tournaments.assign(56, {});
        front_end.schedule.rules.assign(28, {});
        front_end.schedule.days.assign(60, {});
        front_end.schedule.pools.assign(272, {});
        BattlePilotRow pilot{};
        pilot.identity = 12;
        pilot.team = 5;
        pilot.reaction = 9;
        front_end.roster.pilots = {pilot};
        // The default garages come first; the two machines are then put over entries 2 and 5.
        world->garages = save_default_garages();
        ResolvedBuild machine;
        machine.body = 4;
        machine.body_tune = 3;
        machine.leg = 6;
        machine.chip = 2;
        // Slots 1 and 2 are empty. The -1 has to reach the roster entry as -1 and must not turn
        // into weapon row 0.
        machine.weapon_rows = {1, -1, -1, 8};
        machine.color = 9;
        garage_put_machine(world->garages, machine, 2);
        // The other values stay as they were, so body 4 means garage 2 and body 7 means garage 5.
        machine.body = 7;
        garage_put_machine(world->garages, machine, 5);
        world->garages.selected = 5;
    }
};

TEST(TestDrive, TheHangarGaragesMachineWithPilotRowZeroOnTeamZero)
{
    // Garage 2 is used as asked. Neither 10 nor -1 gives a garage to take, so the enter falls back
    // to the selected one, 5, and the body is 7.
    for (const std::int32_t hangar : {2, 10, -1}) {
        Drive d;
        d.front_end.hangar_garage = hangar;
        d.world->rumble[3].roster[0].level = 44;
        test_drive_enter(d.front_end, d.ui);
        const BattleSlotEntry& entry = d.world->rumble[3].roster[0];
        EXPECT_EQ(entry.body.id, hangar == 2 ? 4 : 7) << hangar << ": else the selected garage's";
        EXPECT_EQ(entry.body.tune, 3);
        EXPECT_EQ(entry.leg.id, 6);
        EXPECT_EQ(entry.chip.id, 2);
        EXPECT_EQ(entry.weapons[0].id, 1);
        EXPECT_EQ(entry.weapons[1].id, -1);
        EXPECT_EQ(entry.weapons[3].id, 8);
        EXPECT_EQ(entry.color, 9);
        EXPECT_EQ(entry.pilot_identity, 12);
        // Identity and reaction come from pilot row 0, but the team does not: the row says 5 and
        // the drive puts 0.
        EXPECT_EQ(entry.pilot_team, 0);
        EXPECT_EQ(entry.reaction, 9);
        EXPECT_EQ(entry.level, 0) << "the entry is cleared first";
        EXPECT_EQ(entry.queue, -1);
        // No loadout row is chosen, as the machine comes from a garage.
        EXPECT_EQ(d.front_end.fight_request.chosen_build, -1);
        EXPECT_EQ(d.front_end.fight_request.fight_mode, 0);
    }
}

// The drive's fight is set up in battle mode 6: the fight start takes its stage and its
// fighter group (slot_pair_index(6) = 3, where the machine was put) from it, whatever area
// the last story fight was in.
TEST(TestDrive, TheFightRunsInBattleModeSix)
{
    Drive d;
    d.world->story.area_selected = 3; // the night stage of area 1, left by a story fight
    d.front_end.hangar_garage = 2;
    test_drive_enter(d.front_end, d.ui);
    EXPECT_EQ(d.world->story.area_selected, 6);
    EXPECT_EQ(slot_pair_index(d.world->story.area_selected), 3);
    EXPECT_EQ(d.world->rumble[3].roster[0].body.id, 4);
}

// A drive whose fight runs, on a silent engine that reports what the Ui starts.
struct RunningDrive : Drive {
    frontend_test::MenuMusicAudio music;

    RunningDrive()
    {
        ui.audio = &music.audio();
        test_drive_enter(front_end, ui);
        // Set after the enter, so that it cannot overwrite them. The steps that ask for the fight
        // and fade it in are skipped.
        front_end.fight.live = true;
        screen_head(front_end.screen).step = kBattleRunningStep;
    }
};

TEST(TestDrive, TheRunningDrivePlaysItsTrackAndEndsWithTheDrive)
{
    struct Case {
        const char* name;
        bool live;
        bool paused;
        std::int32_t step;
        std::int32_t phase;   // the World's battle phase; 6 once the drive ended
        std::int32_t playing; // the track playing before the update, -1 none
        std::int32_t track;   // the track playing after it
        std::int32_t started; // music starts the update made
        bool aborted;
    };
    // The last three cases all have phase 6 but each breaks one condition: not paused, in the
    // running step, fight live. Then neither the music nor the abort may happen. The case where
    // the drive ended from silence shows that the ending update still starts the track.
    const Case cases[] = {
        {"running", true, false, kBattleRunningStep, 0, -1, 5, 1, false},
        {"another track plays on", true, false, kBattleRunningStep, 0, 9, 9, 0, false},
        {"the drive ended", true, false, kBattleRunningStep, 6, -1, 5, 1, true},
        {"ended with music playing", true, false, kBattleRunningStep, 6, 5, 5, 0, true},
        {"paused", true, true, kBattleRunningStep, 6, -1, -1, 0, false},
        {"still fading in", true, false, kBattleFadeInStep, 6, -1, -1, 0, false},
        {"no fight yet", false, false, kBattleRunningStep, 6, -1, -1, 0, false},
    };
    for (const Case& c : cases) {
        RunningDrive d;
        // The music that already plays is started looping, unlike the drive's own track, which
        // plays once.
        if (c.playing >= 0)
            ui_play_music(d.ui, c.playing, true);
        d.front_end.fight.live = c.live;
        d.front_end.pause_open = c.paused;
        screen_head(d.front_end.screen).step = c.step;
        d.world->battle_phase = c.phase;
        // Read after the music above was started, so only starts made by the update are counted.
        const std::int32_t starts = d.music.starts();
        test_drive_update(d.front_end, d.ui);
        EXPECT_EQ(d.music.track(), c.track) << c.name;
        EXPECT_EQ(d.music.starts() - starts, c.started) << c.name;
        // Checked only when the update made the start; otherwise the flag would belong to the
        // looping music set up before, or to none.
        if (c.started > 0) {
            EXPECT_FALSE(d.music.looped()) << c.name;
        }
        const BattleScreen& screen = std::get<BattleScreen>(d.front_end.screen);
        // Result 1 means aborted and 0 means that the fight is still undecided.
        EXPECT_EQ(screen.result, c.aborted ? 1 : 0) << c.name;
        if (c.aborted) {
            EXPECT_EQ(screen.step, kBattleFadingStep) << c.name << ": the drive fades out";
            EXPECT_EQ(d.ui.fade_phase, 1) << c.name;
        }
    }
}

TEST(TestDrive, ItsTrackStartsOnceWhileItPlays)
{
    RunningDrive d;
    // The track is started in the first update. The other nine find it playing and must not start
    // it over, which would keep it at its beginning.
    for (int update = 0; update < 10; ++update)
        test_drive_update(d.front_end, d.ui);
    EXPECT_EQ(d.music.track(), 5);
    EXPECT_EQ(d.music.starts(), 1);
    EXPECT_EQ(std::get<BattleScreen>(d.front_end.screen).result, 0);
    EXPECT_EQ(screen_head(d.front_end.screen).step, kBattleRunningStep);
}

} // namespace
