/*
 * Runs the garage hub as a small step machine, with garage_menu_update doing the work of the
 * current step on each call. Entering only notes the calling state; the first update uses it to
 * place the cursor, and later ones fade in, read input, fade out and publish the chosen item as
 * exit_index. The dial hangs on item and from_item: when they differ and no turn is running, the
 * next choosing update starts one. Set-up draws nothing, while every later step draws the screen
 * once per update.
 */
#include "frontend/garage/garage_menu_screen.h"

#include <algorithm>
#include <string>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/state_id.h"
#include "pc/pads/pad_state.h"
#include "ui/layouts/ui_layout.h"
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
#include "ui/widgets/ui_feedback.h"
#include "ui/widgets/ui_number_boxes.h"

namespace {

constexpr const char* kGarageLayout = "garage";
constexpr std::int32_t kGarageMenuState = 13;
constexpr std::int32_t kGarageMenuMoveFlags = 23;
constexpr std::int32_t kGarageMenuBack = 7;
constexpr std::int32_t kGarageMenuTurnSteps = 8;
constexpr std::int32_t kGarageMenuCueTurn = 23;
constexpr std::int32_t kGarageMenuCueArrive = 25;
constexpr std::int32_t kGarageMenuCueLeave = 26;
constexpr std::int32_t kGarageMenuCueAccept = 5;
constexpr std::uint16_t kGarageMenuFirstItemButton = 0x400;
constexpr std::uint16_t kGarageMenuSixthItemButton = 0x800;
constexpr std::int32_t kGarageMenuSixthItem = 5;
constexpr std::int32_t kGarageMenuHelpWidth = 180;
constexpr std::int32_t kGarageMenuHelpHeight = 18;
constexpr std::uint32_t kGarageMenuHelpColour = 0xFF3C3C3Cu;
constexpr std::int32_t kGarageMenuHelpBlend = 263;
constexpr std::int32_t kGarageMenuBannerY = 399;
constexpr std::int32_t kGarageMenuBannerBlend = 258;
constexpr float kGarageMenuLitX = 262.0f;
constexpr float kGarageMenuLitY = 139.0f;
constexpr std::int32_t kGarageMenuLitBlend = 4;
constexpr std::int32_t kGarageMenuBoxBlend = 264;
constexpr std::int32_t kGarageMenuFadeBlack = 2;
constexpr std::int32_t kGarageMenuTextureSets[] = {1680, 1652};

// The steps run in this order and none goes back. kMenuDone has no case of its own in
// garage_menu_update, so the default branch keeps the screen drawn until it is left.
enum GarageMenuStep : std::int32_t { kMenuSetUp = 0, kMenuFadeIn, kMenuChoosing, kMenuFadeOut, kMenuDone };

// Null when the front end holds another screen, and then enter and update do nothing.
GarageMenuScreen* garage_menu_of(FrontEnd& front_end)
{
    return std::get_if<GarageMenuScreen>(&front_end.screen);
}

// The item the cursor starts on, by the screen the menu came back from.
std::int32_t garage_menu_first_item(std::int32_t caller)
{
    switch (StateId(caller)) {
    case StateId::kSystem:
        return 6;
    case StateId::kRecord:
        return 3;
    case StateId::kSchedule:
        return 4;
    case StateId::kMediaPlaylist:
        return 1;
    case StateId::kStockModule:
        return 2;
    // The town map is not listed, so arriving from it starts on item 0.
    default:
        return 0;
    }
}

std::int32_t garage_menu_first_texture(Ui& ui)
{
    const std::vector<std::int32_t> items = garage_table_ints(ui, "garage_menu_items");
    // -1 stands for a missing table, whose list comes back empty.
    return items.empty() ? -1 : items[0];
}

void garage_menu_choose(FrontEnd& front_end, Ui& ui, GarageMenuScreen& s)
{
    // Moves are not read during a turn. It is drawn with turn_count 0 on the update that starts
    // it, then 1 to 8; the ninth update after the start makes the count 9, ends the turn and
    // levels from_item with item.
    if (s.turning) {
        if (++s.turn_count > kGarageMenuTurnSteps) {
            s.turn_count = 0;
            s.turning = false;
            s.from_item = s.item;
        }
    } else {
        const std::int32_t moved =
            ui_menu_move(ui, &s.item, 0, GarageMenuScreen::kItems, kGarageMenuMoveFlags, -1, -1);
        // The pointer gets its say only when the pad move reported nothing, so the two don't both
        // act in one update.
        if (moved == 0)
            ui_pointer_step(ui, s.item, GarageMenuScreen::kItems, garage_menu_first_texture(ui));
        // This also catches an item set by the buttons at the end of the previous update, which is
        // how those jumps get their turn and sound.
        if (s.item != s.from_item) {
            ui_play_sound(ui, 0, kGarageMenuCueTurn);
            s.turning = true;
            s.turn_count = 0;
            garage_menu_help_set(ui, s, s.item);
        }
    }
    garage_menu_screen_draw(front_end, ui, s);
    const bool clicked_front =
        ui.pointer.clicked && ui_pointer_on_wheel(ui, garage_menu_first_texture(ui)) == 0;
    // Accept is read during a turn too and takes item, the one being turned to. It is tested
    // first, so it wins over back and the two jump buttons.
    if (pad_pressed_ok(ui.pads[0]) || clicked_front) {
        ui_play_sound(ui, 0, s.item == kGarageMenuBack ? kGarageMenuCueLeave : kGarageMenuCueAccept);
        ui_begin_fade(ui, 0, float(ui.cadence / 2));
        s.step = kMenuFadeOut;
    } else if (ui_back_pressed(ui)) {
        if (s.item != kGarageMenuBack)
            ui_play_sound(ui, 0, kGarageMenuCueTurn);
        s.turn_count = 0;
        // The old item must be kept before item is overwritten, or the two would match and no turn
        // to item 7 would start.
        s.from_item = s.item;
        s.item = kGarageMenuBack;
    } else if ((ui.pads[0].pressed & kGarageMenuFirstItemButton) != 0) {
        s.item = 0;
    } else if ((ui.pads[0].pressed & kGarageMenuSixthItemButton) != 0) {
        s.item = kGarageMenuSixthItem;
    }
}

} // namespace

std::vector<std::int32_t> garage_table_ints(Ui& ui, std::string_view table)
{
    constexpr std::size_t kAtLeast = 8;
    std::vector<std::int32_t> out;
    const LayoutTable* found = ui_find_table(ui, kGarageLayout, table);
    if (found == nullptr)
        return out;
    // A table of 5 values is asked for as 8 and one of 12 as 12, so short tables still cover the
    // dial's items.
    const std::size_t n = std::max(kAtLeast, found->values.size());
    // Converting a double outside the int32 range is undefined, so such values become 0, as does
    // NaN, which fails both comparisons. Fractions are cut toward zero: 2.9 gives 2.
    for (const double v : ui_table_numbers(ui, kGarageLayout, table, std::int32_t(n)))
        out.push_back(v > -2147483648.0 && v < 2147483648.0 ? std::int32_t(v) : 0);
    return out;
}

void garage_menu_help_set(Ui& ui, GarageMenuScreen& screen, std::int32_t i)
{
    if (i < 0 || i >= GarageMenuScreen::kItems)
        return;
    const std::vector<double> at = ui_table_numbers(ui, kGarageLayout, "garage_menu_help_at", 2);
    // Without both coordinates the box falls back to 0, 0. With 100 and 200 the clip runs from
    // there to 280, 218.
    const std::int32_t x = at.size() >= 2 ? std::int32_t(at[0]) : 0;
    const std::int32_t y = at.size() >= 2 ? std::int32_t(at[1]) : 0;
    const std::vector<std::string> text = ui_table_strings(ui, kGarageLayout, "garage_menu_help", i + 1, 1);
    ui_text_box(ui, screen.help[std::size_t(i)], x, y, text.empty() ? std::string() : text[0], x, y,
                x + kGarageMenuHelpWidth, y + kGarageMenuHelpHeight);
}

void garage_menu_screen_draw(FrontEnd& front_end, Ui& ui, GarageMenuScreen& s)
{
    if (s.item >= 0 && s.item < GarageMenuScreen::kItems)
        ui_draw_text_box(ui, s.help[std::size_t(s.item)], kGarageMenuHelpColour, kGarageMenuHelpBlend);
    if (front_end.world != nullptr)
        ui_draw_garage_banner(ui, *front_end.world, s.clock, kGarageMenuBannerY, kGarageMenuBannerBlend,
                              false);
    const std::vector<std::int32_t> items = garage_table_ints(ui, "garage_menu_items");
    // Taking the first eight of a shorter span is undefined, so the dial is skipped when the table
    // is missing.
    if (items.size() >= std::size_t(GarageMenuScreen::kItems))
        ui_draw_dial(ui, std::span(items).first(GarageMenuScreen::kItems), s.from_item, s.item, s.turn_count);
    // The lit sprite has one fixed place, so it shows only while the dial is at rest.
    if (!s.turning) {
        const std::vector<std::int32_t> lit = garage_table_ints(ui, "garage_menu_lit");
        if (s.item >= 0 && std::size_t(s.item) < lit.size())
            ui_draw_sprite_at(ui, lit[std::size_t(s.item)], kGarageMenuLitBlend, 0xFFFFFFFFu, 0,
                              kGarageMenuLitX, kGarageMenuLitY, 1.0f);
    }
    if (front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, kGarageMenuBoxBlend);
        ui_draw_money_box(ui, *front_end.world, kGarageMenuBoxBlend);
    }
    if (const LayoutTable* table = ui_find_table(ui, kGarageLayout, "garage_menu_sprites")) {
        // The rows are copied because the first one's sprite is swapped for the current item's
        // header, and the layout's own table must stay as it is.
        std::vector<LayoutSprite> rows;
        for (const LayoutSprite& row : table->sprites) {
            if (row.sprite < 0)
                break;
            rows.push_back(row);
        }
        if (!rows.empty()) {
            const std::vector<std::int32_t> headers = garage_table_ints(ui, "garage_hub_headers");
            if (s.item >= 0 && std::size_t(s.item) < headers.size())
                rows[0].sprite = headers[std::size_t(s.item)];
            // The copy stopped before the negative row, so a default row closes the list instead.
            rows.push_back(LayoutSprite{});
            ui_draw_layout_sprites(ui, rows);
        }
    }
    ui_timeline_draw(ui, s.list);
    ui_update_song(ui, s.song);
}

void garage_menu_enter(FrontEnd& front_end, Ui&)
{
    // Kept for set-up, which needs it for the first item and the arrival sound.
    if (GarageMenuScreen* s = garage_menu_of(front_end))
        s->caller_state = front_end.previous_state;
}

void garage_menu_update(FrontEnd& front_end, Ui& ui)
{
    GarageMenuScreen* found = garage_menu_of(front_end);
    if (found == nullptr)
        return;
    GarageMenuScreen& s = *found;
    switch (s.step) {
    case kMenuSetUp:
        for (const std::int32_t set : kGarageMenuTextureSets)
            ui_use_texture_set(ui, set, -1);
        ui_timeline_start(ui, s.list, "level_meter_b");
        s.item = garage_menu_first_item(s.caller_state);
        // Equal values keep the first choosing update from starting a turn nobody asked for.
        s.from_item = s.item;
        for (std::int32_t i = 0; i < GarageMenuScreen::kItems; ++i)
            garage_menu_help_set(ui, s, i);
        front_end_play_state_music(front_end, ui, kGarageMenuState);
        s.clock = -1;
        // The test after the decrement is below zero, so a cadence of 60 gives 30 here and 31
        // fade-in updates.
        s.countdown = ui.cadence / 2;
        ui_fade_second_half(ui, float(ui.cadence / 2));
        if (s.caller_state == state_number(StateId::kTownMap))
            ui_play_sound(ui, 0, kGarageMenuCueArrive);
        s.step = kMenuFadeIn;
        break;
    case kMenuFadeIn:
        ui_restart_pulse(ui);
        garage_menu_screen_draw(front_end, ui, s);
        if (--s.countdown < 0) {
            s.clock = ui.tick;
            ui_show_menu_song(ui, s.song, kMenuSongPanelY);
            s.step = kMenuChoosing;
        }
        break;
    case kMenuChoosing:
        garage_menu_choose(front_end, ui, s);
        break;
    case kMenuFadeOut:
        garage_menu_screen_draw(front_end, ui, s);
        // exit_index is set only once the fade has reached this phase, so the choice stays
        // unpublished while the screen is still fading.
        if (ui.fade_phase == kGarageMenuFadeBlack) {
            s.song.shown = false;
            front_end.exit_index = s.item;
            s.step = kMenuDone;
        }
        break;
    default:
        garage_menu_screen_draw(front_end, ui, s);
        break;
    }
}

void garage_menu_leave(FrontEnd&, Ui& ui)
{
    ui_stop_music(ui);
    ui.clear_colour = 0xFF000000u;
}
