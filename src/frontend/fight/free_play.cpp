/*
 * Runs a practice fight on top of the battle state. free_play_enter turns the practice kind into a
 * PracticeSetup, builds the fight's context, overwrites its roster entries and then calls the
 * battle state's enter, which must come last because it starts from those values. free_play_update
 * handles the open pause's menu or the fight's end first and then passes on to
 * battle_pause_update, except on updates where the fight was aborted. The menu shares one cursor
 * between continue, quit and the PC items that follow them.
 */
#include "frontend/fight/free_play.h"

#include <vector>

#include "frontend/fight/battle_pause.h"
#include "frontend/fight/battle_state_screen.h"
#include "frontend/fight/battle_steps.h"
#include "frontend/fight/pause_pc_items.h"
#include "frontend/fight/pause_textures.h"
#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/scene_text.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "world/data/battle_roster.h"
#include "world/flow/rumble_entries.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kFpPracticeKinds = 4;
constexpr std::int32_t kPracticeTournament = 55;
constexpr std::int32_t kSecondFighterKind = 2;
constexpr std::int32_t kSecondFighterAi = 4;
constexpr std::int16_t kComputerPilot = -1;
constexpr std::int32_t kFpFightOver = 6; // the World's battle phase once the fight is over
constexpr std::int32_t kFpContinueItem = 0;
constexpr std::int32_t kFpQuitItem = 1;
constexpr std::int32_t kFpFirstPcItem = 2;
constexpr int kFpPauseMenuFlags = 0x16;
constexpr std::int32_t kFpMoveCue = 3;
constexpr std::int32_t kFpAcceptCue = 5;
constexpr std::int32_t kFpPauseCue = 13;

// A fighter entry of loadout row `loadout` and pilot row 0, its other fields cleared.
void practice_entry_fill(BattleSlotEntry& entry, const BattleRoster& roster, std::int32_t loadout)
{
    // Clears the whole entry first, so nothing a previous fill or the context build left in it
    // survives; callers must set their own fields after this call.
    entry = BattleSlotEntry{};
    const BattleLoadoutRow& row = roster_loadout(roster, loadout);
    entry.f_00 = row.f_00;
    // The row supplies the id and tune of a part, and its third value starts at 0; the leg,
    // weapons and chip follow the same pattern.
    entry.body = {row.body.id, row.body.tune, 0};
    entry.leg = {row.leg.id, row.leg.tune, 0};
    for (int k = 0; k < 4; ++k)
        entry.weapons[k] = {row.weapons[k].id, row.weapons[k].tune, 0};
    entry.chip = {row.chip.id, row.chip.tune, 0};
    entry.color = row.color;
    entry.sticker = row.sticker;
    for (int k = 0; k < 10; ++k)
        entry.options[k] = row.options[k];
    const BattlePilotRow& pilot = roster_pilot(roster, 0);
    entry.pilot_identity = pilot.identity;
    entry.pilot_gantrek_identity = pilot.gantrek_identity;
    entry.pilot_team = pilot.team;
    entry.pilot_f_06 = pilot.f_06;
    entry.destruction_base = pilot.destruction_base;
    entry.destruction_at_mid = pilot.destruction_at_mid;
    entry.destruction_at_max = pilot.destruction_at_max;
    entry.destruction_mid = pilot.destruction_mid;
    entry.destruction_negative = pilot.destruction_negative;
    entry.reaction = pilot.reaction;
    entry.f_1a = pilot.f_1a;
    // These two are set to -1 explicitly because neither row supplies them.
    entry.queue = -1;
    entry.ticket.opponent = -1;
}

SpriteRect fp_item_rect(const Ui& ui, std::int32_t item)
{
    if (item == kFpContinueItem)
        return ui_sprite_rect(ui, kPauseContinueTexture, false, kPauseContinuePlace.x, kPauseContinuePlace.y);
    if (item == kFpQuitItem)
        return ui_sprite_rect(ui, kPauseQuitTexture, false, kPauseQuitPlace.x, kPauseQuitPlace.y);
    // PC items are numbered from 0 in their own list, so menu item 2 is PC item 0.
    return pause_item_position(item - kFpFirstPcItem, true);
}

// The open pause's menu; true when quit ended the fight.
bool practice_pause_menu(FrontEnd& front_end, Ui& ui)
{
    // Counted afresh on each call, since the PC items listed can vary; with three of them the menu
    // has five items, 0 to 4.
    const std::int32_t count = kFpFirstPcItem + pause_item_count();
    std::vector<SpriteRect> rects;
    // The rectangles must stay in item order, because the cursor is used as an index into them
    // below.
    for (std::int32_t i = 0; i < count; ++i)
        rects.push_back(fp_item_rect(ui, i));
    ui_menu_move(ui, &front_end.pause_cursor, 0, count, kFpPauseMenuFlags, 0, kFpMoveCue, rects);
    const std::int32_t item = front_end.pause_cursor;
    // The range test has to come first: the cursor can be -1, and the accept test indexes rects
    // with it.
    if (item < 0 || item >= count || !ui_accept_pressed(ui, &rects[std::size_t(item)]))
        return false;
    if (item >= kFpFirstPcItem) {
        // Every PC item can be chosen: the report item is only listed when reports are on.
        pause_item_activate(front_end, ui, item - kFpFirstPcItem);
        return false;
    }
    ui_play_sound(ui, 0, kFpAcceptCue);
    if (item == kFpQuitItem) {
        ui_play_sound(ui, 0, kFpPauseCue);
        // Marks the fight as over in the World before aborting; the true result then makes
        // free_play_update return without touching the battle state again.
        front_end.world->battle_phase = kFpFightOver;
        battle_abort(front_end, ui);
        return true;
    }
    battle_pause_close(front_end, ui, true);
    return false;
}

} // namespace

PracticeSetup practice_setup_for(std::int32_t kind)
{
    PracticeSetup setup;
    // A kind such as 7 or -1 becomes 0. Kinds 1 and 2 get the practice tournament, kinds 0 and 3
    // get tournament 0, and kind 2 alone adds a second fighter.
    setup.kind = kind >= 0 && kind < kFpPracticeKinds ? kind : 0;
    setup.tournament = setup.kind == 1 || setup.kind == 2 ? kPracticeTournament : 0;
    setup.second_fighter = setup.kind == kSecondFighterKind;
    return setup;
}

void free_play_enter(FrontEnd& front_end, Ui& ui)
{
    // A reference into FrontEnd, so the assignment below also stores the set-up there for later
    // use.
    PracticeSetup& setup = front_end.practice;
    setup = practice_setup_for(front_end.practice_kind);
    if (front_end.world != nullptr) {
        World& world = *front_end.world;
        // The fight's set-up takes its fighter group from the selected area.
        world.story.area_selected = setup.entry;
        world.battle_state.free_play_mode = setup.kind;
        const std::int32_t group = slot_pair_index(setup.entry);
        // Built before the entries are filled, so that the practice fighters are what finally
        // stands in the roster.
        rumble_context_build(world, front_end.schedule, front_end.roster, group, setup.tournament);
        RumbleContext& context = world.rumble[group];
        practice_entry_fill(context.roster[0], front_end.roster, setup.machine);
        if (setup.second_fighter) {
            BattleSlotEntry& second = context.roster[1];
            practice_entry_fill(second, front_end.roster, setup.machine);
            // These follow the fill, which would otherwise clear them; the second fighter uses the
            // same loadout as the first and differs in team, AI profile and player.
            second.pilot_team = std::int16_t(setup.second_team);
            second.ai_profile = kSecondFighterAi;
            second.player = kComputerPilot;
        }
    }
    front_end.fight_request.chosen_build = setup.machine;
    front_end.fight_request.fight_mode = setup.fight_kind;
    battle_state_enter(front_end, ui);
}

void free_play_update(FrontEnd& front_end, Ui& ui)
{
    if (front_end.world == nullptr)
        return;
    const std::int32_t step = screen_head(front_end.screen).step;
    // Once the battle step reaches fading, the menu takes no more input even if the pause is still
    // marked open.
    if (front_end.pause_open && step < kBattleFadingStep) {
        if (practice_pause_menu(front_end, ui))
            return;
        // Tested after the menu has run, so it reflects what the chosen item did to the fight.
        if (front_end.fight.live)
            scene_text_show(front_end, ui);
    } else if (front_end.fight.live) {
        // The abort is tied to the running step, so a fight that is still being set up or is
        // already fading is not aborted here.
        if (step == kBattleRunningStep && front_end.world->battle_phase == kFpFightOver) {
            battle_abort(front_end, ui);
            return;
        }
        scene_text_show(front_end, ui);
    }
    battle_pause_update(front_end, ui);
}
