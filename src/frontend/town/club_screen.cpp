/*
 * Runs a six-item drum menu as a small state machine: set-up, fade-in, choosing, fade-out and
 * done. Its state sits in the ClubScreen inside the front end's screen variant, which entering
 * resets and the update function moves on. While choosing, a change of item starts a turn timed by
 * a counter, and accepting starts a fade that ends by writing the item as the exit index. The
 * steps after set-up share one draw function, which works out the whole picture from the item, the
 * previous item and the turn count.
 */
#include "frontend/town/club_screen.h"

#include <span>
#include <string>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/state_id.h"
#include "music/music_choice.h"
#include "music/ui_music_port.h"
#include "pc/pads/pad_state.h"
#include "ui/layouts/layout_sprite.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_dial.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/world.h"

namespace {

constexpr const char* kClubLayout = "club_wired";
constexpr std::int32_t kClubTextureSets[] = {1680, 1643};
constexpr int kClubMoveFlags = 0x17;
constexpr std::int32_t kClubTurnSteps = 8;
constexpr std::int32_t kClubCueTurn = 23;
constexpr std::int32_t kClubCueAccept = 5;
constexpr std::int32_t kClubCueLeave = 26;
constexpr std::int32_t kClubCueArrive = 25;
constexpr std::int32_t kClubLabelWidth = 180;
constexpr std::int32_t kClubLabelHeight = 18;
constexpr std::uint32_t kClubLabelColour = 0xFFF2E8E8u;
constexpr std::int32_t kClubLabelBlend = 263;
constexpr std::int32_t kClubBannerY = 399;
constexpr std::int32_t kClubBannerBlend = 258;
constexpr float kClubLitX = 262.0f;
constexpr float kClubLitY = 139.0f;
constexpr std::int32_t kClubLitBlend = 4;
constexpr std::int32_t kClubBoxBlend = 264;

// Null when the variant holds another screen; entering and updating then do nothing.
ClubScreen* club_of(FrontEnd& front_end)
{
    return std::get_if<ClubScreen>(&front_end.screen);
}

std::int32_t club_table_int(Ui& ui, std::string_view table, std::int32_t n)
{
    return ui_table_number(ui, kClubLayout, table, n, -1);
}

void club_keep_music(FrontEnd& front_end, Ui& ui)
{
    UiMusicPort port(ui);
    select_song(front_end.jukebox, port, front_end.update_count, 1.0f);
}

// One update of choosing. A new item can be picked only while the drum is at rest, but accept and
// back are read during a turn too.
void club_choose(FrontEnd& front_end, Ui& ui, ClubScreen& s)
{
    if (s.turning != 0) {
        // The count is 1 to 8 over the first eight updates of a turn. The ninth takes it past
        // kClubTurnSteps, and previous_item catches up with item, so the dial is drawn at rest
        // again.
        if (++s.turn_count > kClubTurnSteps) {
            s.turn_count = 0;
            s.turning = 0;
            s.previous_item = s.item;
        }
    } else {
        // The pointer is asked only when the pad moved nothing, so the two can't both step the
        // drum in one update.
        if (ui_menu_move(ui, &s.item, 0, ClubScreen::kItems, kClubMoveFlags, -1, -1) == 0)
            ui_pointer_step(ui, s.item, ClubScreen::kItems, club_table_int(ui, "club_wired_item_sprites", 0));
        if (s.item != s.previous_item) {
            ui_play_sound(ui, 0, kClubCueTurn);
            s.turning = 1;
            s.turn_count = 0;
            club_label_set(ui, s, s.item);
        }
    }
    club_wired_screen_draw(front_end, ui, s);
    // A click counts as accept only where the wheel test gives 0; other clicks on the drum are
    // left to the pointer step above.
    const bool clicked_front =
        ui.pointer.clicked && ui_pointer_on_wheel(ui, club_table_int(ui, "club_wired_item_sprites", 0)) == 0;
    if (pad_pressed_ok(ui.pads[0]) || clicked_front) {
        ui_play_sound(ui, 0, s.item == ClubScreen::kTownMapItem ? kClubCueLeave : kClubCueAccept);
        // The same length drives the fade and the countdown. With a cadence of 60 it is 30, and
        // the fade-out step ends on its 31st update, when the countdown drops below 0.
        s.countdown = ui.cadence / 2;
        ui_begin_fade(ui, 0, float(s.countdown));
        s.step = kClubFadeOut;
    } else if (ui_back_pressed(ui)) {
        if (s.item != ClubScreen::kTownMapItem)
            ui_play_sound(ui, 0, kClubCueTurn);
        s.turn_count = 0;
        // Only the two items are set here. At rest, the next update finds them different and
        // starts the turn and the label, for example from 2 to 5. During a turn, the zeroed count
        // restarts it from the current item. On the town map item both become 5 and nothing turns.
        s.previous_item = s.item;
        s.item = ClubScreen::kTownMapItem;
    }
}

} // namespace

std::int32_t club_first_item(std::int32_t caller_state)
{
    // Coming back from one of these states puts the drum on the item that goes with it, so 22
    // starts on item 4. Other callers, the town map among them, start on item 0.
    switch (caller_state) {
    case 19:
        return 1;
    case 22:
        return 4;
    case 29:
        return 2;
    case 32:
        return 3;
    default:
        return 0;
    }
}

std::vector<std::int32_t> club_item_sprites(Ui& ui)
{
    std::vector<std::int32_t> out;
    // The draw function takes the empty list as a sign to leave the dial out.
    if (ui_find_table(ui, kClubLayout, "club_wired_item_sprites") == nullptr)
        return out;
    for (std::int32_t i = 0; i < ClubScreen::kItems; ++i)
        out.push_back(club_table_int(ui, "club_wired_item_sprites", i));
    return out;
}

void club_label_set(Ui& ui, ClubScreen& screen, std::int32_t item)
{
    // Guards the index into the labels array, which has one box per item.
    if (item < 0 || item >= ClubScreen::kItems)
        return;
    const std::int32_t x = ui_table_number(ui, kClubLayout, "club_wired_label_pos", 0, 0);
    const std::int32_t y = ui_table_number(ui, kClubLayout, "club_wired_label_pos", 1, 0);
    std::string text;
    ui_table_text(text, ui, kClubLayout, "club_wired_item_lines", item);
    ui_text_box(ui, screen.labels[std::size_t(item)], x, y, text, x, y, x + kClubLabelWidth,
                y + kClubLabelHeight);
}

void club_wired_screen_draw(FrontEnd& front_end, Ui& ui, ClubScreen& s)
{
    if (front_end.world != nullptr)
        ui_draw_garage_banner(ui, *front_end.world, s.ready_tick, kClubBannerY, kClubBannerBlend, false);
    if (s.item >= 0 && s.item < ClubScreen::kItems)
        ui_draw_text_box(ui, s.labels[std::size_t(s.item)], kClubLabelColour, kClubLabelBlend);
    const std::vector<std::int32_t> items = club_item_sprites(ui);
    if (!items.empty())
        ui_draw_dial(ui, items, s.previous_item, s.item, s.turn_count);
    // The lit picture belongs to the item at the front, so it is left out while the drum is
    // between two items.
    if (s.turning == 0)
        ui_draw_sprite_at(ui, club_table_int(ui, "club_wired_item_lit_sprites", s.item), kClubLitBlend,
                          0xFFFFFFFFu, 0, kClubLitX, kClubLitY, 1.0f);
    if (front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, kClubBoxBlend);
        ui_draw_money_box(ui, *front_end.world, kClubBoxBlend);
    }
    if (const LayoutTable* table = ui_find_table(ui, kClubLayout, "club_wired_sprites")) {
        const std::span<const LayoutSprite> rows(table->sprites);
        if (!rows.empty()) {
            // Row 0 supplies the header's place and look, and the item supplies its sprite.
            // Working on a copy keeps the layout table unchanged for the next item.
            LayoutSprite header = rows[0];
            header.sprite = club_table_int(ui, "club_wired_headers", s.item);
            ui_draw_layout_sprite(ui, header);
            ui_draw_layout_sprites(ui, rows.subspan(1));
        }
    }
}

void club_wired_enter(FrontEnd& front_end, Ui&)
{
    // A fresh record also resets the inherited fields, so nothing is carried over from an earlier
    // visit.
    if (ClubScreen* s = club_of(front_end)) {
        *s = ClubScreen{};
        s->caller_state = front_end.previous_state;
    }
}

void club_wired_update(FrontEnd& front_end, Ui& ui)
{
    ClubScreen* found = club_of(front_end);
    if (found == nullptr)
        return;
    ClubScreen& s = *found;
    ui_timeline_draw(ui, s.list);
    ui_update_song(ui, s.song);
    // Set-up is outside this range because it must reset the song order before it selects a song,
    // and does both itself. From the fade-out on, no further song is selected.
    if (s.step >= kClubFadeIn && s.step <= kClubChoosing)
        club_keep_music(front_end, ui);
    switch (s.step) {
    case kClubStart:
        for (const std::int32_t set : kClubTextureSets)
            ui_use_texture_set(ui, set, -1);
        ui_timeline_start(ui, s.list, "level_meter_b");
        s.item = club_first_item(s.caller_state);
        s.previous_item = s.item;
        // Each label is placed once up front; choosing then sets a label again whenever its item
        // comes to the front.
        for (std::int32_t i = 0; i < ClubScreen::kItems; ++i)
            club_label_set(ui, s, i);
        reset_song_order(front_end.jukebox);
        club_keep_music(front_end, ui);
        // Stays -1 through the fade-in; the tick at its end becomes the start of the banner's
        // slide.
        s.ready_tick = -1;
        s.countdown = ui.cadence / 2;
        ui_fade_second_half(ui, float(s.countdown));
        if (s.caller_state == state_number(StateId::kTownMap))
            ui_play_sound(ui, 0, kClubCueArrive);
        s.step = kClubFadeIn;
        break;
    case kClubFadeIn:
        club_wired_screen_draw(front_end, ui, s);
        if (--s.countdown < 0) {
            s.ready_tick = ui.tick;
            ui_show_menu_song(ui, s.song, kMenuSongPanelY);
            s.step = kClubChoosing;
        }
        break;
    case kClubChoosing:
        club_choose(front_end, ui, s);
        break;
    case kClubFadeOut:
        club_wired_screen_draw(front_end, ui, s);
        if (--s.countdown < 0) {
            s.song.shown = false;
            s.step = kClubDone;
            // Written only once the fade's countdown has run out, so the screen isn't left while
            // it is still fading.
            front_end.exit_index = s.item;
        }
        break;
    default:
        club_wired_screen_draw(front_end, ui, s);
        break;
    }
}

void club_wired_leave(FrontEnd&, Ui& ui)
{
    ui_stop_music(ui);
    ui.clear_colour = 0xFF000000u;
}
