/*
 * Runs the front end's side of a fight as a step machine: ask for the fight, wait out the fade-in,
 * watch for a result, fade out, then set the exit index. The update draws the letterbox and the
 * warning first, and an open pause returns before the steps, which freezes their timers. A result
 * comes from the world, from the quit box or from an abort; each route stores it in the battle
 * record and enters the fading step. Leave records results, flags the fight as ended and stops the
 * sound.
 */
#include "frontend/fight/battle_state_screen.h"

#include <cstdlib>

#include "audio/audio_cue_calls.h"
#include "frontend/fight/ask_for_fight.h"
#include "frontend/fight/battle_pause.h"
#include "frontend/fight/battle_steps.h"
#include "frontend/fight/fight_music.h"
#include "frontend/fight/pause_draw.h"
#include "frontend/fight/pause_pc_items.h"
#include "frontend/fight/pause_textures.h"
#include "frontend/front_end.h"
#include "frontend/pad_watch.h"
#include "frontend/pc_config/report_overlay.h"
#include "frontend/state_id.h"
#include "pc/seats/seat_table.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"
#include "world/flow/fight_result.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kFadeInWaits = 5; // the fade-in wait, in seconds of the state's cadence
constexpr float kFadeInSpeed = 30.0f;
constexpr std::int32_t kFreePlayMusic = 5;
constexpr std::int32_t kAbortResult = 1;
constexpr std::int32_t kWonResult = 1;
constexpr std::int32_t kSpecialEndResult = 6;
constexpr std::int32_t kAgainResult = 2;
constexpr std::int32_t kAreaResult = 3;
constexpr std::int32_t kMachinesResult = 4;
constexpr std::int32_t kWarningLayer = 4096;
constexpr std::int32_t kNearWarning = 30 << 16;
constexpr std::int32_t kFarWarning = 90 << 16;
constexpr std::int32_t kWarningRun = 1;

std::int32_t cadence_of(const FrontEnd& front_end)
{
    return front_end.states[std::size_t(front_end.state)].cadence;
}

// The developer pause switch: the front-end update that opens the pause, read once a run.
std::int32_t dev_pause_update(FrontEnd& front_end)
{
    // -2 means the variable has not been read yet; -1 is stored when it is not set.
    if (front_end.dev_pause == -2) {
        const char* text = std::getenv("GRAVELSTORM_DEV_PAUSE");
        front_end.dev_pause = text != nullptr ? std::int32_t(std::strtol(text, nullptr, 10)) : -1;
    }
    return front_end.dev_pause;
}

// Starts the closing fade and moves to the fading step. The caller must have stored the result,
// since the exit is derived from it.
void fade_out(FrontEnd& front_end, Ui& ui)
{
    BattleScreen& b = battle_screen(front_end);
    b.timer = cadence_of(front_end) / 2;
    ui_begin_fade(ui, 0, float(b.timer));
    screen_head(front_end.screen).step = kBattleFadingStep;
}

void warning_draw(const FrontEnd& front_end, Ui& ui)
{
    const World& world = *front_end.world;
    for (const FighterSlot& fighter : world.fighters) {
        // Only fighters in use that belong to a seat count, and the index must be in range because
        // it picks the battle slot.
        if (fighter.in_use == 0 || fighter.seat < 0 || fighter.seat >= World::kSeats || fighter.index < 0 ||
            fighter.index >= World::kFighters)
            continue;
        const BattleSlotState& slot = world.battle_state.slots[fighter.index];
        if (slot.battle_state < 1 || slot.battle_state > 4 || slot.sub_phase != kWarningRun)
            continue;
        // The limits are fixed-point values with 16 fraction bits: a timer at 20 shows the near
        // picture, at 60 the far one, and at 100 none.
        const std::int32_t texture = slot.state_timer <= kNearWarning  ? kWarningNearTexture
                                     : slot.state_timer <= kFarWarning ? kWarningFarTexture
                                                                       : -1;
        if (texture < 0)
            continue;
        SpriteDraw s = ui_sprite(ui, texture);
        s.x = 320.0f;
        s.y = 240.0f;
        s.blend = kWarningLayer;
        s.flags |= kSpriteCentred;
        ui_draw_sprite(ui, s);
        // One warning is enough: the first fighter that qualifies ends the search, so pictures do
        // not stack.
        return;
    }
}

// The open pause's pictures and, in versus, its menu.
void open_pause_update(FrontEnd& front_end, Ui& ui)
{
    const bool menu = front_end.vs.versus_active || front_end.state == state_number(StateId::kFreePlay);
    // The report screen's shot of the game picture is taken without the pause over it.
    if (!report_shot_pending(front_end)) {
        // A cursor of -1 is passed when this pause has no menu, as in a battle outside versus.
        pause_draw(ui, menu ? front_end.pause_cursor : -1, pc_config_open(front_end));
        pause_pc_items_update(front_end, ui, menu);
    }
    if (!front_end.vs.versus_active) {
        if (front_end.lost_seats != 0 && !pc_config_open(front_end))
            pad_missing_show_pause(front_end, ui, true);
        return;
    }
    BattleScreen& b = battle_screen(front_end);
    // Drawn before the menu runs below, so a cursor move shows from the next update.
    if (b.quit_box_open)
        ui_draw_text_block_choice(ui, b.quit_box, b.quit_box_cursor != 0);
    if (front_end.lost_seats != 0)
        pad_missing_show_pause(front_end, ui, true);
    // Once the fade-out has begun the menu takes no more input, so the result cannot be changed
    // from it.
    if (screen_head(front_end.screen).step <= kBattleRunningStep)
        versus_pause_menu(front_end, ui);
}

// The result of a running fight; 0 while it is undecided.
std::int32_t fight_result(FrontEnd& front_end)
{
    // In versus the world's round result alone decides. A quit from the pause menu does not pass
    // through here, because it sets the fading step itself.
    const World& world = *front_end.world;
    if (front_end.vs.versus_active)
        return world.vs.round_result;
    // Outcomes 1 and 2 both give result 1, and are tested before the finale flag, so they win when
    // both are set.
    if (world.battle_state.outcome == 1 || world.battle_state.outcome == 2)
        return kWonResult;
    if (world.battle_state.finale_reached != 0)
        return kSpecialEndResult;
    return battle_screen(front_end).result;
}

void fading_step(FrontEnd& front_end, Ui& ui)
{
    BattleScreen& b = battle_screen(front_end);
    // A fade still running when the fight ended refused the fade-out: ask again.
    if (ui.fade_phase == 0)
        ui_begin_fade(ui, 0, float(b.timer));
    // The music stop, the versus changes and the exit all wait until the screen is fully covered.
    if (ui.fade_phase != kFadeCovered)
        return;
    ui_stop_music(ui);
    if (front_end.vs.versus_active) {
        // Results 3 and 4 keep the versus entry and say where it resumes, and result 2 keeps it
        // untouched. Any other, such as the quit result 5, ends versus and resets the seats.
        if (b.result == kAreaResult) {
            front_end.vs.resume = kVsResumeArea;
        } else if (b.result == kMachinesResult) {
            front_end.vs.resume = kVsResumeMachines;
        } else if (b.result != kAgainResult) {
            front_end.vs.versus_active = 0;
            if (front_end.seats != nullptr)
                seat_table_reset(*front_end.seats);
        }
    }
    screen_head(front_end.screen).step = kBattleDoneStep;
    // Results count from 1 and exits from 0, so a win (1) leaves by exit 0 and a quit (5) by exit
    // 4.
    front_end.exit_index = b.result - 1;
}

} // namespace

void battle_state_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    BattleScreen& b = battle_screen(front_end);
    b = BattleScreen{};
    ui_hide_text_block(b.quit_box);
    front_end.fight_ended = false;
    front_end.pause_open = false;
    // The test drive and free play keep the fight mode that was set before they were entered.
    if (front_end.state == state_number(StateId::kBattle))
        front_end.fight_request.fight_mode = 0;
}

void battle_pause_update(FrontEnd& front_end, Ui& ui)
{
    if (front_end.world == nullptr)
        return;
    BattleScreen& b = battle_screen(front_end);
    // The switch acts as a press, and is held back while the pause is open because a press would
    // then close it.
    if (dev_pause_update(front_end) == front_end.update_count && !front_end.pause_open &&
        front_end.report.screen == 0 && !pc_config_open(front_end))
        battle_pause_check(front_end, ui, true);

    if (front_end.fight.live) {
        const BattleState& battle = front_end.world->battle_state;
        if (!front_end.vs.versus_active && !pc_config_open(front_end) && battle.letterbox_mode != 0)
            letterbox_draw(ui, battle.letterbox);
        warning_draw(front_end, ui);
        // The early return skips the step switch, so neither the fade-in wait nor the fade-out
        // advances during a pause.
        if (front_end.pause_open) {
            open_pause_update(front_end, ui);
            return;
        }
    }

    switch (screen_head(front_end.screen).step) {
    case kBattleAskStep:
        ask_for_fight(front_end, FightKind::kFight);
        screen_head(front_end.screen).step = kBattleFadeInStep;
        b.timer = kFadeInWaits * cadence_of(front_end);
        break;
    case kBattleFadeInStep:
        // The wait does not start counting until the shell reports the fight as live.
        if (!front_end.fight.live)
            break;
        // The timer holds its starting value only in the first live update, so the fade-in is
        // started once. At a cadence of 60 it starts at 300 and the running step follows on the
        // 301st live update.
        if (b.timer == kFadeInWaits * cadence_of(front_end))
            ui_fade_second_half(ui, kFadeInSpeed);
        if (--b.timer < 0) {
            screen_head(front_end.screen).step = kBattleRunningStep;
            if (front_end.state == state_number(StateId::kFreePlay))
                ui_play_music(ui, kFreePlayMusic, false);
        }
        break;
    case kBattleRunningStep: {
        // The test drive shares this update but keeps its own track and keys.
        if (front_end.state == state_number(StateId::kBattle))
            front_end_fight_music_step(front_end, ui);
        if (front_end.state != state_number(StateId::kTestDrive))
            fight_music_pause_input(front_end, ui);
        const std::int32_t result = fight_result(front_end);
        // Zero means undecided, so the step stays where it is.
        if (result == 0)
            break;
        b.result = result;
        fade_out(front_end, ui);
        break;
    }
    case kBattleFadingStep:
        if (front_end.state != state_number(StateId::kTestDrive))
            fight_music_pause_input(front_end, ui);
        fading_step(front_end, ui);
        break;
    default:
        break;
    }
}

// Closes an open pause first, without its cue, because the update would otherwise return at the
// pause and not reach the fading step.
void battle_abort(FrontEnd& front_end, Ui& ui)
{
    if (front_end.pause_open)
        battle_pause_close(front_end, ui, false);
    battle_screen(front_end).result = kAbortResult;
    fade_out(front_end, ui);
}

void battle_state_leave(FrontEnd& front_end, Ui& ui)
{
    if (front_end.world != nullptr) {
        World& world = *front_end.world;
        // Results are recorded only while the battle is active; clearing the flag afterwards keeps
        // a second leave from recording them again.
        if (world.battle_state.active != 0) {
            for (int i = 0; i < World::kFighters; ++i) {
                const FighterSlot& fighter = world.fighters[i];
                if (fighter.in_use == 0 || fighter.seat < 0 || fighter.seat >= World::kSeats ||
                    fighter.index < 0 || fighter.index >= World::kFighters)
                    continue;
                // Slots already marked gone are skipped.
                if (world.battle_state.slots[fighter.index].gone == 0)
                    world_record_result(world, i);
            }
            world.battle_state.active = 0;
        }
    }
    front_end.fight_ended = true;
    front_end.pause_open = false;
    if (front_end_fight_on(front_end))
        music_playlists_commit(front_end);
    ui_stop_music(ui);
    // The pause flag was cleared without the usual close, so sound groups silenced by an open
    // pause must be resumed here.
    if (ui.audio != nullptr)
        audio_pause_groups(*ui.audio, kSoundResumeMode);
}
