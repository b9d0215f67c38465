/*
 * Decides when a fight's pause opens and closes, and runs the versus pause menu with its quit box.
 * The check compares the pads lost now with those already seen, so one loss opens the pause once.
 * The menu either closes the pause, opens the quit box or hands a PC item on; a confirmed quit
 * puts a result and the fading step in the battle record, which the battle update then carries
 * out. The cursor, the open flag and the lost seats live in the front end, the quit box in the
 * battle record.
 */
#include "frontend/fight/battle_pause.h"

#include <array>
#include <vector>

#include "audio/audio_cue_calls.h"
#include "audio/music_streams.h"
#include "frontend/fight/battle_state_screen.h"
#include "frontend/fight/battle_steps.h"
#include "frontend/fight/pause_input_snapshot.h"
#include "frontend/fight/pause_pc_items.h"
#include "frontend/fight/pause_textures.h"
#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/pad_watch.h"
#include "pc/seats/seat_table.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/ui.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_feedback.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kPauseCue = 13;
constexpr std::int32_t kPauseAcceptCue = 5;
constexpr std::int32_t kMenuMoveCue = 3;
constexpr std::int32_t kBoxMoveCue = 4;
constexpr int kPauseMenuFlags = 22;
constexpr int kQuitBoxFlags = 23;
constexpr std::int32_t kFadeIdle = 0;
constexpr std::int32_t kQuitResult = 5;
constexpr std::int32_t kContinueItem = 0;
constexpr std::int32_t kQuitItem = 1;
constexpr std::int32_t kFirstPcItem = 2;

void pause_sounds(Ui& ui, bool pausing)
{
    if (ui.audio == nullptr)
        return;
    music_pause(*ui.audio, pausing ? kSoundPauseMode : kSoundResumeMode);
    audio_pause_groups(*ui.audio, pausing ? kSoundPauseMode : kSoundResumeMode);
}

// Opening and closing both reset the menu to continue and the quit box to closed on no, so no
// earlier choice survives into the next pause.
void pause_toggle(FrontEnd& front_end, Ui& ui)
{
    BattleScreen& b = battle_screen(front_end);
    b.quit_box_open = false;
    b.quit_box_cursor = 1;
    front_end.pause_open = !front_end.pause_open;
    front_end.pause_cursor = 0;
    ui_play_sound(ui, 0, kPauseCue);
    // Reads the flag after it was flipped: a pause just opened silences the sounds, one just
    // closed resumes them.
    pause_sounds(ui, front_end.pause_open);
    ui_restart_pulse(ui);
}

// Which seats' pads are gone: joined seats without their device in versus; outside versus
// bit 0 is the pad watch's lost flag.
std::uint32_t lost_pads(const FrontEnd& front_end)
{
    if (!front_end.vs.versus_active)
        return pad_lost_flag(front_end) ? 1u : 0u;
    std::uint32_t bits = 0;
    if (front_end.seats != nullptr) {
        for (int seat = 0; seat < kSeatCount; ++seat) {
            // One bit per seat: with seats 0 and 2 joined and only seat 2 without a device, the
            // result is 4.
            if (front_end.vs.joined[std::size_t(seat)] && !seat_has_device(*front_end.seats, seat))
                bits |= 1u << seat;
        }
    }
    return bits;
}

// The pointer area of a menu item. PC items follow the two fixed ones, so menu item 3 is PC item
// 1.
SpriteRect item_rect(const Ui& ui, std::int32_t item)
{
    if (item == kContinueItem)
        return ui_sprite_rect(ui, kPauseContinueTexture, false, kPauseContinuePlace.x, kPauseContinuePlace.y);
    if (item == kQuitItem)
        return ui_sprite_rect(ui, kPauseQuitTexture, false, kPauseQuitPlace.x, kPauseQuitPlace.y);
    return pause_item_position(item - kFirstPcItem, true);
}

// Moves between yes (0) and no (1). No returns to the pause menu; yes closes the pause and starts
// the fade-out with the quit result.
void quit_box_update(FrontEnd& front_end, Ui& ui)
{
    BattleScreen& b = battle_screen(front_end);
    std::array<SpriteRect, 2> rects{};
    ui_text_block_choice_rects(ui, b.quit_box, rects);
    std::int32_t cursor = b.quit_box_cursor;
    ui_menu_move(ui, &cursor, 0, 2, kQuitBoxFlags, 0, kBoxMoveCue, rects);
    b.quit_box_cursor = std::int16_t(cursor);
    // The mask keeps the index inside the two rectangles whatever the cursor holds.
    if (!ui_accept_pressed(ui, &rects[std::size_t(cursor & 1)]))
        return;
    ui_play_sound(ui, 0, kPauseAcceptCue);
    b.quit_box_open = false;
    if (cursor == 1) {
        front_end.pause_cursor = 0;
    } else {
        battle_pause_close(front_end, ui, true);
        b.result = kQuitResult;
        // Half a second of updates: a cadence of 60 gives 30. The timer keeps the length because
        // the fading step may have to ask for the fade again.
        b.timer = front_end.states[std::size_t(front_end.state)].cadence / 2;
        ui_begin_fade(ui, 0, float(b.timer));
        screen_head(front_end.screen).step = kBattleFadingStep;
    }
    b.quit_box_cursor = 1;
}

void menu_update(FrontEnd& front_end, Ui& ui)
{
    BattleScreen& b = battle_screen(front_end);
    const std::int32_t count = kFirstPcItem + pause_item_count();
    std::vector<SpriteRect> rects;
    for (std::int32_t i = 0; i < count; ++i)
        rects.push_back(item_rect(ui, i));
    ui_menu_move(ui, &front_end.pause_cursor, 0, count, kPauseMenuFlags, 0, kMenuMoveCue, rects);
    const std::int32_t item = front_end.pause_cursor;
    // The range test comes first, since the cursor indexes the rectangles.
    if (item < 0 || item >= count || !ui_accept_pressed(ui, &rects[std::size_t(item)]))
        return;
    if (item == kContinueItem) {
        ui_play_sound(ui, 0, kPauseAcceptCue);
        battle_pause_close(front_end, ui, true);
    } else if (item == kQuitItem) {
        ui_play_sound(ui, 0, kPauseAcceptCue);
        ui_text_block(b.quit_box, ui, "pause", "vs_quit_box", 0);
        b.quit_box_open = true;
        // The box opens on no, so a repeated accept does not quit the fight.
        b.quit_box_cursor = 1;
    } else {
        // Every PC item can be chosen: the report item is only listed when reports are on.
        pause_item_activate(front_end, ui, item - kFirstPcItem);
    }
}

} // namespace

void battle_pause_check(FrontEnd& front_end, Ui& ui, bool pressed)
{
    // While the report or options screen is open, neither the pause nor the record of lost pads
    // changes.
    if (front_end.report.screen != 0 || pc_config_open(front_end))
        return;
    if (!front_end.fight.live) {
        // Forgetting the losses here makes a pad that is still missing when a fight goes live
        // count as newly lost.
        front_end.lost_seats = 0;
        front_end.lost_seats_seen = 0;
        return;
    }
    const StateInfo& info = front_end.states[std::size_t(front_end.state)];
    const bool vs_ending =
        front_end.vs.versus_active && front_end.world != nullptr && front_end.world->vs.round_state > 0;
    // This gates closing by a press as well as opening, because both go through the toggle.
    const bool may_open = ui.fade_phase == kFadeIdle && info.pause_allowed &&
                          screen_head(front_end.screen).step < kBattleFadingStep && !vs_ending;
    if (info.pad_pause == 0) {
        front_end.lost_seats = 0;
        if (pressed && may_open)
            pause_toggle(front_end, ui);
        return;
    }
    const std::uint32_t lost = lost_pads(front_end);
    // Only pads not lost at the last check: seen 1 and lost 3 leave 2, the second seat.
    const std::uint32_t newly = lost & ~front_end.lost_seats_seen;
    front_end.lost_seats = lost;
    // Storing the current set rather than adding to it lets a pad that came back count as new when
    // it is lost again.
    front_end.lost_seats_seen = lost;
    // Outside versus the press that closes the pause also forgets the lost pad.
    const bool closing_press = pressed && front_end.pause_open;
    // A new loss opens the pause, or leaves an open one as it is unless a press closes it in the
    // same update. Returning here keeps that press from toggling a second time.
    if (newly != 0) {
        if (!front_end.pause_open && may_open) {
            pause_toggle(front_end, ui);
        } else if (closing_press) {
            if (!front_end.vs.versus_active)
                pad_lost_clear(front_end);
            pause_toggle(front_end, ui);
        }
        return;
    }
    if (closing_press && !front_end.vs.versus_active)
        pad_lost_clear(front_end);
    if (pressed && may_open)
        pause_toggle(front_end, ui);
}

void battle_pause_close(FrontEnd& front_end, Ui& ui, bool with_sound)
{
    front_end.pause_open = false;
    if (with_sound)
        ui_play_sound(ui, 0, kPauseCue);
    pause_sounds(ui, false);
}

void versus_pause_menu(FrontEnd& front_end, Ui& ui)
{
    // The menu code reads pad 0, so the joined seats' input is put there for this call only and
    // the real pad state is restored afterwards.
    const PadState saved = ui.pads[0];
    pause_input_snapshot(ui.pads[0], front_end, ui);
    if (battle_screen(front_end).quit_box_open)
        quit_box_update(front_end, ui);
    else
        menu_update(front_end, ui);
    ui.pads[0] = saved;
}
