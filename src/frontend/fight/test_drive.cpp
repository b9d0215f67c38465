#include "frontend/fight/test_drive.h"

#include "frontend/fight/battle_state_screen.h"
#include "frontend/fight/battle_steps.h"
#include "frontend/front_end.h"
#include "frontend/garage/garage_build_loadout.h"
#include "ui/ui_sound.h"
#include "world/data/battle_roster.h"
#include "world/flow/rumble_entries.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kTestDriveOver = 6; // the World's battle phase once the drive ended
constexpr std::int32_t kTestDriveMusic = 5;
constexpr std::int32_t kTestDriveEntry = 6;       // its fighter group is that of battle entry 6
constexpr std::int32_t kTestDriveTournament = 47; // the tournament row of the test drive

} // namespace

void test_drive_enter(FrontEnd& front_end, Ui& ui)
{
    if (front_end.world != nullptr) {
        World& world = *front_end.world;
        // The fight start takes its stage and its fighter group from this selector.
        world.story.area_selected = kTestDriveEntry;
        const std::int32_t group = slot_pair_index(kTestDriveEntry);
        rumble_context_build(world, front_end.schedule, front_end.roster, group, kTestDriveTournament);
        std::int32_t garage = front_end.hangar_garage;
        if (garage < 0 || garage >= Garages::kBuilds)
            garage = world.garages.selected;
        BattleSlotEntry& entry = world.rumble[group].roster[0];
        entry = BattleSlotEntry{};
        const BattleLoadoutRow loadout = garage_build_loadout(world.garages, garage);
        entry.f_00 = loadout.f_00;
        entry.body = {loadout.body.id, loadout.body.tune, 0};
        entry.leg = {loadout.leg.id, loadout.leg.tune, 0};
        for (int k = 0; k < 4; ++k)
            entry.weapons[k] = {loadout.weapons[k].id, loadout.weapons[k].tune, 0};
        entry.chip = {loadout.chip.id, loadout.chip.tune, 0};
        entry.color = loadout.color;
        entry.sticker = loadout.sticker;
        for (int k = 0; k < 10; ++k)
            entry.options[k] = loadout.options[k];
        const BattlePilotRow& pilot = roster_pilot(front_end.roster, 0);
        entry.pilot_identity = pilot.identity;
        entry.pilot_gantrek_identity = pilot.gantrek_identity;
        entry.pilot_team = 0;
        entry.pilot_f_06 = pilot.f_06;
        entry.destruction_base = pilot.destruction_base;
        entry.destruction_at_mid = pilot.destruction_at_mid;
        entry.destruction_at_max = pilot.destruction_at_max;
        entry.destruction_mid = pilot.destruction_mid;
        entry.destruction_negative = pilot.destruction_negative;
        entry.reaction = pilot.reaction;
        entry.f_1a = pilot.f_1a;
        entry.queue = -1;
        entry.ticket.opponent = -1;
    }
    front_end.fight_request.chosen_build = -1;
    front_end.fight_request.fight_mode = 0;
    battle_state_enter(front_end, ui);
}

void test_drive_update(FrontEnd& front_end, Ui& ui)
{
    if (front_end.fight.live && !front_end.pause_open &&
        screen_head(front_end.screen).step == kBattleRunningStep) {
        if (ui_playing_music(ui) < 0)
            ui_play_music(ui, kTestDriveMusic, false);
        if (front_end.world != nullptr && front_end.world->battle_phase == kTestDriveOver) {
            battle_abort(front_end, ui);
            return;
        }
    }
    battle_pause_update(front_end, ui);
}
