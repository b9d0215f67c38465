#include "frontend/options/key_config.h"

#include <algorithm>
#include <variant>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "pc/pads/pad_state.h"
#include "save/new_game_state.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_feedback.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/game_state/game_state_reset.h"
#include "world/world.h"

namespace {

constexpr const char* kKcFile = "key_config";
constexpr const char* kKcRows = "key_config_sprites_2";
constexpr std::int32_t kKcState = state_number(StateId::kKeyConfig);
constexpr std::int32_t kKcStateTitle = state_number(StateId::kTitle);
constexpr std::int32_t kKcLabelFirst = 14;
constexpr std::int32_t kKcArrowFirst = 28;
constexpr std::int32_t kKcArrows = 4;
constexpr std::int32_t kKcPlate = 1597;
constexpr std::int32_t kKcPlateLit = 1598;
constexpr std::int32_t kKcExitPlate = 1606;
constexpr std::int32_t kKcExitPlateLit = 1607;
constexpr std::int32_t kKcMoveCue = 3;
constexpr std::int32_t kKcAcceptCue = 5;
constexpr int kKcVertical = kCursorRepeat | kCursorWrapOnPress | kCursorLeftStick;
constexpr int kKcHorizontal = kKcVertical | kCursorHorizontal;
constexpr std::uint32_t kKcWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kKcPlateColour = 0xFFA0A0A0u;
constexpr std::uint32_t kKcHelpColour = 0xFFF0F0F0u;
constexpr std::int32_t kKcPictureLayer = 259;
constexpr float kKcChoiceX = 216.0f;
constexpr float kKcChoiceY = 104.0f;
constexpr float kKcIconX = 276.0f;
constexpr float kKcIconY = 182.0f;
constexpr float kKcRowStep = 26.0f;

// The eight analog buttons in the order they are tested, giving button indices 0..7.
constexpr std::uint16_t kKcButtonBits[kKeyConfigFunctions] = {
    kPadA, kPadB, kPadX, kPadY, kPadLeftTrigger, kPadRightTrigger, kPadWhite, kPadBlack};

KeyConfigScreen* kc_screen(FrontEnd& front_end)
{
    return std::get_if<KeyConfigScreen>(&front_end.screen);
}

float kc_half_second(const Ui& ui)
{
    return float(std::int32_t(float(ui.cadence) * 0.5f));
}

void kc_hold_pulse(Ui& ui)
{
    ui.pulse_base = ui.tick;
    ui_restart_pulse(ui);
}

std::int32_t& kc_choice(PlayerButtons& buttons, std::int32_t row)
{
    return row == 0 ? buttons.control : row == 1 ? buttons.view_change : buttons.beginner;
}

// The pointer targets of the thirteen rows; all empty when the table is missing.
std::array<SpriteRect, kKeyConfigRows> kc_row_rects(Ui& ui)
{
    std::array<SpriteRect, kKeyConfigRows> rects{};
    if (ui_find_table(ui, kKcFile, kKcRows) == nullptr)
        return rects;
    for (std::int32_t r = 0; r < kKeyConfigRows; ++r) {
        const LayoutSprite* row = ui_table_row(ui, kKcFile, kKcRows, r);
        if (row != nullptr)
            rects[std::size_t(r)] =
                ui_sprite_rect(ui, r == kKeyConfigExit ? kKcExitPlate : kKcPlate, false, row->x, row->y);
    }
    return rects;
}

void kc_draw_arrows(Ui& ui, std::int32_t row)
{
    const LayoutTable* xs = ui_find_table(ui, kKcFile, "key_config_arrow_x");
    const std::size_t first = row == 2 ? 4 : 0;
    for (std::int32_t a = 0; a < kKcArrows; ++a) {
        const LayoutSprite* arrow = ui_table_row(ui, kKcFile, kKcRows, kKcArrowFirst + a);
        if (arrow == nullptr)
            continue;
        LayoutSprite placed = *arrow;
        const std::size_t at = first + std::size_t(a);
        if (xs != nullptr && at < xs->values.size())
            placed.x = float(xs->values[at]);
        placed.y = kKcChoiceY + kKcRowStep * float(row);
        ui_draw_layout_sprite(ui, placed);
    }
}

void kc_running(FrontEnd& front_end, Ui& ui, KeyConfigScreen& screen)
{
    const std::array<SpriteRect, kKeyConfigRows> rects = kc_row_rects(ui);
    if (ui_menu_move(ui, &screen.cursor, 0, kKeyConfigRows, kKcVertical, 0, kKcMoveCue, rects) != 0)
        ui_help_line(ui, screen.help[std::size_t(screen.cursor)], key_config_help_text(ui, screen.cursor));
    const std::int32_t row = screen.cursor;
    if (row < kKeyConfigFirstFunction) {
        std::int32_t& value = kc_choice(screen.working, row);
        if (ui_menu_move(ui, &value, 0, 2, kKcHorizontal, 0, kKcMoveCue) == 0 && ui.pointer.clicked &&
            ui_pointer_inside(ui, rects[std::size_t(row)])) {
            value = 1 - value;
            ui_play_sound(ui, 0, kKcMoveCue);
            kc_hold_pulse(ui);
        }
    } else if (row < kKeyConfigReset && !ui.pointer.clicked && !ui.pointer.right_clicked) {
        PadState pad;
        menu_input_snapshot(pad, ui);
        const std::int32_t button = key_config_button_of(std::uint16_t(pad.pressed | pad.repeat));
        if (button >= 0)
            key_config_assign(screen.working, row - kKeyConfigFirstFunction, button);
    }
    ui_draw_text_box(ui, screen.help[std::size_t(row)], kKcHelpColour, 263);
    key_config_draw_screen(front_end, ui);
    if (row < kKeyConfigReset || !ui_accept_pressed(ui, &rects[std::size_t(row)]))
        return;
    ui_play_sound(ui, 0, kKcAcceptCue);
    if (row == kKeyConfigReset) {
        const PlayerButtons defaults = default_player_buttons();
        std::copy(std::begin(defaults.buttons), std::end(defaults.buttons),
                  std::begin(screen.working.buttons));
        return;
    }
    ui_begin_fade(ui, 0, kc_half_second(ui));
    screen.step = 3;
}

} // namespace

std::int32_t key_config_button_of(std::uint16_t bits)
{
    for (std::int32_t i = 0; i < kKeyConfigFunctions; ++i) {
        if ((bits & kKcButtonBits[i]) != 0)
            return i;
    }
    return -1;
}

void key_config_assign(PlayerButtons& buttons, std::int32_t function, std::int32_t button)
{
    if (function < 0 || function >= kKeyConfigFunctions)
        return;
    std::int32_t* begin = std::begin(buttons.buttons);
    std::int32_t* end = std::end(buttons.buttons);
    std::int32_t& mine = buttons.buttons[function];
    std::int32_t* holder = std::find(begin, end, button);
    if (holder != end)
        *holder = mine;
    mine = button;
}

std::string key_config_help_text(Ui& ui, std::int32_t row)
{
    std::string text;
    ui_table_text(text, ui, kKcFile, "key_config_help_lines", row);
    return text;
}

std::int32_t key_config_number(Ui& ui, std::string_view table, std::int32_t index)
{
    return ui_table_number(ui, kKcFile, table, index, -1);
}

void key_config_draw_screen(FrontEnd& front_end, Ui& ui)
{
    KeyConfigScreen* screen = kc_screen(front_end);
    if (screen == nullptr)
        return;
    ui_draw_sprite_at(ui, 1592, 1, kKcWhite, 0, 0.0f, 0.0f, 1.0f);
    ui_draw_sprite_at(ui, 1594, 2, kKcWhite, 0, 0.0f, 0.0f, 1.0f);
    ui_draw_sprite_at(ui, 1593, 2, kKcWhite, 0, 0.0f, 376.0f, 1.0f);

    const std::int32_t cursor = std::clamp(screen->cursor, 0, kKeyConfigRows - 1);
    for (std::int32_t r = 0; r < kKeyConfigRows; ++r) {
        if (const LayoutSprite* row = ui_table_row(ui, kKcFile, kKcRows, r))
            ui_draw_sprite_at(ui, r == kKeyConfigExit ? kKcExitPlate : kKcPlate, 2, kKcPlateColour, 0, row->x,
                              row->y, 1.0f);
        if (const LayoutSprite* label = ui_table_row(ui, kKcFile, kKcRows, kKcLabelFirst + r))
            ui_draw_layout_sprite(ui, *label);
    }
    if (const LayoutSprite* row = ui_table_row(ui, kKcFile, kKcRows, cursor))
        ui_draw_sprite_at(ui, cursor == kKeyConfigExit ? kKcExitPlateLit : kKcPlateLit, 3, kKcWhite,
                          kSpritePulseHigh, row->x, row->y, 1.0f);

    const PlayerButtons& working = screen->working;
    const char* choice_tables[3] = {"key_config_control_sprites", "key_config_view_sprites",
                                    "key_config_newbie_sprites"};
    const std::int32_t choices[3] = {working.control, working.view_change, working.beginner};
    for (std::int32_t i = 0; i < 3; ++i)
        ui_draw_sprite_at(ui, key_config_number(ui, choice_tables[i], choices[i]), kKcPictureLayer, kKcWhite,
                          0, kKcChoiceX, kKcChoiceY + kKcRowStep * float(i), 1.0f);
    for (std::int32_t i = 0; i < kKeyConfigFunctions; ++i)
        ui_draw_sprite_at(ui, key_config_number(ui, "key_config_button_icons", working.buttons[i]),
                          kKcPictureLayer, kKcWhite, 0, kKcIconX, kKcIconY + kKcRowStep * float(i), 1.0f);

    if (cursor < kKeyConfigFirstFunction) {
        kc_draw_arrows(ui, cursor);
    } else if (cursor < kKeyConfigReset) {
        const std::int32_t button = working.buttons[cursor - kKeyConfigFirstFunction];
        if (const LayoutSprite* pad = ui_table_row(ui, kKcFile, "key_config_sprites", button))
            ui_draw_layout_sprite(ui, *pad);
    }
    if (front_end.options_return != kKcStateTitle && front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, 264);
        ui_draw_money_box(ui, *front_end.world, 264);
    }
    ui_timeline_draw(ui, screen->list);
    ui_update_song(ui, screen->song);
}

void key_config_update(FrontEnd& front_end, Ui& ui)
{
    KeyConfigScreen* screen = kc_screen(front_end);
    if (screen == nullptr)
        return;
    switch (screen->step) {
    case 0:
        if (front_end.world != nullptr)
            screen->working = front_end.world->profile.buttons;
        screen->cursor = 0;
        ui_use_texture_set(ui, 1680, -1);
        ui_use_texture_set(ui, 1655, -1);
        for (std::int32_t r = 0; r < kKeyConfigRows; ++r)
            ui_help_line(ui, screen->help[std::size_t(r)], key_config_help_text(ui, r));
        ui_timeline_start(ui, screen->list, "level_meter_a");
        front_end_play_state_music(front_end, ui, kKcState);
        ui_show_menu_song(ui, screen->song);
        ui_fade_second_half(ui, kc_half_second(ui));
        screen->step = 1;
        break;
    case 1:
        kc_hold_pulse(ui);
        key_config_draw_screen(front_end, ui);
        if (ui.fade_phase == 0)
            screen->step = 2;
        break;
    case 2:
        kc_running(front_end, ui, *screen);
        break;
    case 3:
        kc_hold_pulse(ui);
        key_config_draw_screen(front_end, ui);
        if (ui.fade_phase == 2) {
            front_end.exit_index = 0;
            screen->step = 4;
        }
        break;
    default:
        key_config_draw_screen(front_end, ui);
        break;
    }
}

void key_config_leave(FrontEnd& front_end, Ui& ui)
{
    ui_stop_music(ui);
    KeyConfigScreen* screen = kc_screen(front_end);
    if (screen == nullptr || screen->step == 0 || front_end.world == nullptr)
        return;
    front_end.world->profile.buttons = screen->working;
    seat_apply_button_config(*front_end.world, 0);
}
