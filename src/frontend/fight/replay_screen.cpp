#include "frontend/fight/replay_screen.h"

#include <variant>
#include <vector>

#include "frontend/fight/ask_for_fight.h"
#include "frontend/fight/fight_music.h"
#include "frontend/front_end.h"
#include "pc/pads/pad_state.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"

namespace {

constexpr const char* kReplayLayout = "replay";
constexpr std::int32_t kReplayWaitStep = 0;
constexpr std::int32_t kReplayRunningStep = 1;
constexpr std::int32_t kReplayFadingStep = 2;
constexpr std::int32_t kReplayDoneStep = 3;
constexpr std::int32_t kReplaySets[] = {1680, 1663};
constexpr int kReplayCursorFlags = 5;
constexpr std::int32_t kReplayAcceptCue = 5;
constexpr std::int32_t kReplayFadeBlack = 2;

ReplayScreen& replay_screen(FrontEnd& front_end)
{
    if (ReplayScreen* screen = std::get_if<ReplayScreen>(&front_end.screen))
        return *screen;
    return front_end.screen.emplace<ReplayScreen>();
}

float replay_cadence(const FrontEnd& front_end)
{
    return float(front_end.states[std::size_t(front_end.state)].cadence);
}

std::int32_t wrap_picture(std::int32_t cursor)
{
    return ((cursor % kReplayPictures) + kReplayPictures) % kReplayPictures;
}

// The shown picture's rectangle at its layout place; empty without the row.
SpriteRect picture_rect(Ui& ui, std::int32_t cursor)
{
    const LayoutSprite* row = ui_table_row(ui, kReplayLayout, "replay_sprites_2", cursor);
    if (row == nullptr || row->sprite < 0)
        return SpriteRect{};
    return ui_sprite_rect(ui, row->sprite, (row->flags & kSpriteCentred) != 0, row->x, row->y);
}

// The pad, the wheel or a click on the picture flips the overlay; the click is used up.
void flip_pictures(FrontEnd& front_end, Ui& ui)
{
    std::int32_t& cursor = front_end.replay_view;
    int value = cursor;
    pad_cursor_step(ui.pads[0], &value, 0, kReplayPictures, kReplayCursorFlags);
    cursor = value;
    if (ui.pointer.wheel != 0) {
        ui.pointer.clicked = false;
        cursor = wrap_picture(cursor + (ui.pointer.wheel > 0 ? -1 : 1));
    } else if (ui.pointer.clicked && ui_pointer_inside(ui, picture_rect(ui, cursor))) {
        ui.pointer.clicked = false;
        cursor = wrap_picture(cursor + 1);
    }
}

} // namespace

void replay_screen_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    replay_screen(front_end).countdown = 16;
    front_end.replay_view = kReplayFirstPicture;
}

void replay_screen_update(FrontEnd& front_end, Ui& ui)
{
    ReplayScreen& screen = replay_screen(front_end);
    switch (screen.step) {
    case kReplayWaitStep:
        if (--screen.countdown >= 0)
            break;
        for (const std::int32_t set : kReplaySets)
            ui_use_texture_set(ui, set, -1);
        ask_for_fight(front_end, FightKind::kReplay);
        ui_fade_second_half(ui, replay_cadence(front_end));
        screen.step = kReplayRunningStep;
        break;
    case kReplayRunningStep:
        if (!front_end.fight.live)
            break;
        replay_overlay_draw(ui, front_end.replay_view);
        // The fight's music goes on under its replay, a skipped song followed by the next.
        front_end_fight_music_step(front_end, ui);
        fight_music_pause_input(front_end, ui);
        flip_pictures(front_end, ui);
        if (ui.fade_phase == 0 && ui_accept_pressed(ui, nullptr)) {
            ui_play_sound(ui, 0, kReplayAcceptCue);
            ui_begin_fade(ui, 0, float(front_end.states[std::size_t(front_end.state)].cadence / 2));
            screen.step = kReplayFadingStep;
        }
        break;
    case kReplayFadingStep:
        if (front_end.fight.live)
            replay_overlay_draw(ui, front_end.replay_view);
        if (ui.fade_phase == kReplayFadeBlack) {
            ui_stop_music(ui);
            front_end.exit_index = 0;
            screen.step = kReplayDoneStep;
        }
        break;
    default:
        break;
    }
}

void replay_screen_leave(FrontEnd& front_end, Ui& ui)
{
    ui_stop_music(ui);
    front_end.fight_ended = true;
}

void replay_overlay_draw(Ui& ui, std::int32_t cursor)
{
    std::vector<LayoutSprite> rows;
    ui_layout_sprite_rows(rows, ui, kReplayLayout, "replay_sprites");
    if (!rows.empty()) {
        rows.push_back(LayoutSprite{});
        ui_draw_layout_sprites(ui, rows);
    }
    const LayoutSprite* row = ui_table_row(ui, kReplayLayout, "replay_sprites_2", cursor);
    if (row != nullptr)
        ui_draw_layout_sprite(ui, *row);
}
