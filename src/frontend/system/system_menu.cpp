/*
 * Runs a five-item menu as a step machine: the start step sets up the screen and begins a fade-in,
 * the running step moves the cursor and takes the choice, and the fade-out ends by handing the
 * cursor over as the exit index. system_enter stores the previous state and the start step turns
 * it into the first cursor position, so entering has to come before the first update. The record
 * lives in the front end's screen variant, while the pictures, places and help texts are looked up
 * in the layout when they are needed.
 */
#include "frontend/system/system_menu.h"

#include <variant>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/state_id.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/sprite_rect.h"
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
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_number_boxes.h"

namespace {

constexpr std::int32_t kSystemStepStart = 0;
constexpr std::int32_t kSystemStepFadingIn = 1;
constexpr std::int32_t kSystemStepRunning = 2;
constexpr std::int32_t kSystemStepFadingOut = 3;
constexpr std::int32_t kSystemStepDone = 4;
constexpr std::int32_t kSystemFadeBlack = 2;

constexpr const char* kSystemLayout = "system";
constexpr std::int32_t kSystemTextureSets[] = {1680, 1672};
constexpr std::int32_t kSystemBackItem = 4;
// An x and a y for each item, so 2 * 5 = 10 numbers.
constexpr std::size_t kSystemPositionCount = 2 * SystemMenuScreen::kItems;
constexpr std::int32_t kSystemHelpLayer = 263;
constexpr std::int32_t kSystemBannerY = 379;
constexpr std::int32_t kSystemBannerLayer = 258;
constexpr std::int32_t kSystemItemLayer = 6;
constexpr std::int32_t kSystemSelectedLayer = 257;
constexpr std::int32_t kSystemBoxesLayer = 264;
constexpr std::uint32_t kSystemPulse = 0x2000;
constexpr std::uint32_t kSystemWhite = 0xFFFFFFFFu;
constexpr int kSystemUpDown = 0x2 | 0x4 | 0x10; // with repeat, wrapping on a fresh press, the stick too
constexpr std::int32_t kSystemCueMove = 3;
constexpr std::int32_t kSystemCueAccept = 5;

SystemMenuScreen& system_screen(FrontEnd& front_end)
{
    // Another screen's record is discarded here and replaced by a fresh one, with the cursor at 0
    // and entered_from at -1. When the variant already holds this type, the record is kept, so the
    // step and the cursor last from one update to the next.
    if (!std::holds_alternative<SystemMenuScreen>(front_end.screen))
        front_end.screen = SystemMenuScreen{};
    return std::get<SystemMenuScreen>(front_end.screen);
}

float system_fade_speed(const Ui& ui)
{
    // Half the cadence: a cadence of 60 gives 30.
    return float(ui.cadence) * 0.5f;
}

void system_set_help(Ui& ui, SystemMenuScreen& screen, std::int32_t item)
{
    ui_help_line(ui, screen.help[std::size_t(item)], system_help_text(ui, item));
}

void system_start(FrontEnd& front_end, Ui& ui, SystemMenuScreen& screen)
{
    for (const std::int32_t set : kSystemTextureSets)
        ui_use_texture_set(ui, set, -1);
    ui_timeline_start(ui, screen.level_meter, "level_meter_a");
    screen.cursor = system_start_item(screen.entered_from);
    // All five lines are set up at once, because system_draw_screen shows the line of whichever
    // item the cursor is on, from the first fade-in update.
    for (std::int32_t i = 0; i < SystemMenuScreen::kItems; ++i)
        system_set_help(ui, screen, i);
    front_end_play_state_music(front_end, ui, state_number(StateId::kSystem));
    ui_show_menu_song(ui, screen.song);
    screen.banner_start = -1;
    ui_fade_second_half(ui, system_fade_speed(ui));
    screen.step = kSystemStepFadingIn;
}

void system_running(FrontEnd& front_end, Ui& ui, SystemMenuScreen& screen)
{
    // The hit rectangles come from the normal pictures, the second of each pair. They stay empty
    // when the layout gives no places.
    const SystemItemPictures pictures = system_item_pictures(ui);
    std::vector<SpriteRect> rects;
    if (!pictures.positions.empty()) {
        for (std::size_t i = 0; i < pictures.textures.size(); ++i)
            rects.push_back(ui_sprite_rect(ui, pictures.textures[i].second, false,
                                           float(pictures.positions[2 * i]),
                                           float(pictures.positions[2 * i + 1])));
    }
    // The move comes before the drawing, so the screen shows the cursor as this update left it. A
    // nonzero result sets the help line of the item under the cursor again.
    if (ui_menu_move(ui, &screen.cursor, 0, SystemMenuScreen::kItems, kSystemUpDown, 0, kSystemCueMove,
                     rects) != 0)
        system_set_help(ui, screen, screen.cursor);
    system_draw_screen(front_end, ui);
    // Without places a click hits no item; the pad still accepts.
    const SpriteRect nowhere{};
    // The rectangle is chosen with the cursor as it stands after the move, so the accept is tested
    // against the item that is now selected.
    if (ui_accept_pressed(ui, rects.empty() ? &nowhere : &rects[std::size_t(screen.cursor)])) {
        ui_play_sound(ui, 0, kSystemCueAccept);
        screen.song.shown = false;
        ui_begin_fade(ui, 0, system_fade_speed(ui));
        // From here on no step moves the cursor, which is why the fade-out can still use it as the
        // exit index.
        screen.step = kSystemStepFadingOut;
    } else if (ui_back_pressed(ui) && screen.cursor != kSystemBackItem) {
        // Back does not leave the menu: it only puts the cursor on item 4, and leaving takes an
        // accept there. With the cursor already on item 4, back does nothing.
        system_set_help(ui, screen, kSystemBackItem);
        ui_play_sound(ui, 0, kSystemCueMove);
        screen.cursor = kSystemBackItem;
    }
}

} // namespace

std::int32_t system_start_item(std::int32_t entered_from)
{
    // The cursor starts on the item that led to the screen just left: both save file states map to
    // item 1, for instance. A state that is not listed gives item 0.
    switch (StateId(entered_from)) {
    case StateId::kSaveLoad:
    case StateId::kSaveFiles:
        return 1;
    case StateId::kOptions:
        return 3;
    case StateId::kKeepSv:
        return 2;
    default:
        return 0;
    }
}

void system_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    system_screen(front_end).entered_from = front_end.previous_state;
}

void system_update(FrontEnd& front_end, Ui& ui)
{
    SystemMenuScreen& screen = system_screen(front_end);
    switch (screen.step) {
    case kSystemStepStart:
        system_start(front_end, ui, screen);
        break;
    case kSystemStepFadingIn:
        system_draw_screen(front_end, ui);
        // The banner's start time is taken only when the fade is over, so its slide is not spent
        // behind the fade.
        if (ui.fade_phase == 0) {
            screen.step = kSystemStepRunning;
            screen.banner_start = ui.tick;
        }
        break;
    case kSystemStepRunning:
        system_running(front_end, ui, screen);
        break;
    case kSystemStepFadingOut:
        system_draw_screen(front_end, ui);
        // The exit index waits for the screen to be black. The step moves on in the same update,
        // so the index is set once.
        if (ui.fade_phase == kSystemFadeBlack) {
            screen.step = kSystemStepDone;
            front_end.exit_index = screen.cursor;
        }
        break;
    // Once done, the screen is still drawn until the front end leaves the state.
    default:
        system_draw_screen(front_end, ui);
        break;
    }
}

void system_leave(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    ui_stop_music(ui);
    ui.clear_colour = 0xFF000000u;
}

void system_draw_screen(FrontEnd& front_end, Ui& ui)
{
    SystemMenuScreen& screen = system_screen(front_end);
    ui_draw_text_box(ui, screen.help[std::size_t(screen.cursor)], kSystemWhite, kSystemHelpLayer);
    // The banner here and the day and money boxes below read the world; without one they are left
    // out and the rest of the menu is still drawn.
    if (front_end.world != nullptr)
        ui_draw_garage_banner(ui, *front_end.world, screen.banner_start, kSystemBannerY, kSystemBannerLayer,
                              false);
    const SystemItemPictures pictures = system_item_pictures(ui);
    if (!pictures.positions.empty()) {
        for (std::size_t i = 0; i < pictures.textures.size(); ++i)
            ui_draw_sprite_at(ui, pictures.textures[i].second, kSystemItemLayer, kSystemWhite, 0,
                              float(pictures.positions[2 * i]), float(pictures.positions[2 * i + 1]), 1.0f);
        // The item under the cursor gets both pictures: its normal one from the loop above on
        // layer 6, and its selected one here on layer 257 with the pulse flag.
        const std::size_t c = std::size_t(screen.cursor);
        ui_draw_sprite_at(ui, pictures.textures[c].first, kSystemSelectedLayer, kSystemWhite, kSystemPulse,
                          float(pictures.positions[2 * c]), float(pictures.positions[2 * c + 1]), 1.0f);
    }
    if (front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, kSystemBoxesLayer);
        ui_draw_money_box(ui, *front_end.world, kSystemBoxesLayer);
    }
    ui_draw_layout_sprites(ui, ui_table_rows(ui, kSystemLayout, "system_sprites", 0));
    ui_timeline_draw(ui, screen.level_meter);
    ui_update_song(ui, screen.song);
}

SystemItemPictures system_item_pictures(Ui& ui)
{
    SystemItemPictures pictures;
    pictures.textures = {{{2637, 2636}, {2633, 2632}, {2640, 2639}, {2635, 2634}, {2631, 2630}}};
    const LayoutTable* table = ui_find_table(ui, kSystemLayout, "system_item_positions");
    // Either enough numbers for all items or none: callers check only that the places are not
    // empty and then index up to 2 * 4 + 1 = 9.
    if (table != nullptr && table->values.size() >= kSystemPositionCount)
        pictures.positions =
            ui_table_numbers(ui, kSystemLayout, "system_item_positions", std::int32_t(kSystemPositionCount));
    return pictures;
}

std::string system_help_text(Ui& ui, std::int32_t item)
{
    std::string text;
    // Items 0 to 3 are rows of one table, while item 4 has a table of its own and reads its row 0.
    // Any other number leaves the text empty.
    if (item >= 0 && item < kSystemBackItem)
        ui_table_text(text, ui, kSystemLayout, "system_help_lines", item);
    else if (item == kSystemBackItem)
        ui_table_text(text, ui, kSystemLayout, "system_help_line_garage", 0);
    return text;
}
