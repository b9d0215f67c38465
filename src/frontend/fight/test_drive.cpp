#include "frontend/fight/test_drive.h"

#include "frontend/fight/battle_state_screen.h"
#include "frontend/fight/battle_steps.h"
#include "frontend/front_end.h"
#include "ui/ui_sound.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kTestDriveOver = 6; // the World's battle phase once the drive ended
constexpr std::int32_t kTestDriveMusic = 5;

} // namespace

void test_drive_enter(FrontEnd& front_end, Ui& ui)
{
    // The test drive's own set-up (its fighter group from the hangar garage) comes with the
    // hangar; the fight is that of the current set-up.
    front_end.fight_request.chosen_build = -1;
    front_end.fight_request.fight_mode = 0;
    battle_state_enter(front_end, ui);
}

void test_drive_update(FrontEnd& front_end, Ui& ui)
{
    if (front_end.fight.live && !front_end.paused && front_end.screen_phase == kBattleRunningStep) {
        if (ui_playing_music(ui) < 0)
            ui_play_music(ui, kTestDriveMusic, false);
        if (front_end.world != nullptr && front_end.world->battle_phase == kTestDriveOver) {
            battle_abort(front_end, ui);
            return;
        }
    }
    battle_pause_update(front_end, ui);
}
