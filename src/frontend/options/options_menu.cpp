#include "frontend/options/options_menu.h"

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "audio/audio_cue_calls.h"
#include "audio/music_streams.h"
#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/pc_config/glyph_text.h"
#include "frontend/pc_config/options_screen.h"
#include "frontend/pc_config/pc_config_help.h"
#include "save/game_options.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kOmStateTitle = state_number(StateId::kTitle);
constexpr std::int32_t kOmStateSystem = state_number(StateId::kSystem);
constexpr std::int32_t kOmStateOptions = state_number(StateId::kOptions);
constexpr std::int32_t kOmMenuPadFlags = 22;
constexpr std::int32_t kOmAnswerPadFlags = 23;
constexpr std::int32_t kOmSoundMove = 3;
constexpr std::int32_t kOmSoundAccept = 5;
constexpr std::uint32_t kOmWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kOmHelpColour = 0xFFF0F0F0u;

constexpr std::int32_t kOmBoxDefaults = 0;
constexpr std::int32_t kOmBoxNotice = 1;
constexpr std::int32_t kOmBoxVibration = 2;

constexpr std::int32_t kOmExitSound = 0;
constexpr std::int32_t kOmExitPcConfig = 5;
constexpr std::int32_t kOmExitTitle = 3;
constexpr std::int32_t kOmExitSystem = 4;

constexpr PlayerButtons kOmDefaultButtons{0, 0, 0, {5, 4, 1, 3, 7, 6, 0, 2}};

float om_half_second(const Ui& ui)
{
    return float(std::int32_t(float(ui.cadence) * 0.5f));
}

struct OmItem {
    std::int32_t lit = -1;
    std::int32_t plain = -1;
    float x = 0.0f;
    float y = 0.0f;
};

OmItem om_item(Ui& ui, std::int32_t item)
{
    const std::vector<double> sprites = ui_table_numbers(ui, "options", "options_item_sprites", 12);
    const std::vector<double> at = ui_table_numbers(ui, "options", "options_item_positions", 12);
    OmItem place;
    // Item 5 is the PC CONFIG label, item 6 takes the sprites' sixth pair.
    const std::size_t pair = std::size_t(item == kOptionsBack ? 5 : item) * 2;
    if (item != kOptionsPcConfig) {
        place.lit = std::int32_t(sprites[pair]);
        place.plain = std::int32_t(sprites[pair + 1]);
    }
    const double d = at[3] - at[1];
    place.x = float(at[0]);
    place.y = float(at[1] - d / 2.0 + d * item);
    return place;
}

void om_help_line(Ui& ui, OptionsMenuScreen& screen, std::int32_t item)
{
    std::string text;
    if (item == kOptionsPcConfig)
        text = pc_config_help_text();
    else
        ui_table_text(text, ui, "options", "options_help_lines", item == kOptionsBack ? 5 : item);
    ui_help_line(ui, screen.help[std::size_t(item)], text);
}

OptionsMenuScreen* om_screen(FrontEnd& front_end)
{
    return std::get_if<OptionsMenuScreen>(&front_end.screen);
}

// A yes/no question of box n on the answer; true once it was answered.
bool om_question(FrontEnd& front_end, Ui& ui, OptionsMenuScreen& screen, std::int32_t n, std::int32_t& answer)
{
    TextBlock& box = screen.boxes[std::size_t(n)];
    std::array<SpriteRect, 2> rects{};
    ui_text_block_choice_rects(ui, box, rects);
    const std::span<const SpriteRect> open =
        box.done ? std::span<const SpriteRect>(rects) : std::span<const SpriteRect>();
    ui_menu_move(ui, &answer, 0, 2, kOmAnswerPadFlags, 0, kOmSoundMove, open);
    options_screen_draw(front_end, ui, screen, false);
    ui_draw_text_block_choice(ui, box, answer == 1);
    // A click answers on the answer's own button only, also while the box still opens.
    if (ui_accept_pressed(ui, &rects[std::size_t(answer & 1)])) {
        ui_play_sound(ui, 0, kOmSoundAccept);
        return true;
    }
    if (ui_back_pressed(ui) && answer != 1) {
        answer = 1;
        ui_play_sound(ui, 0, kOmSoundMove);
    }
    return false;
}

void om_restore_defaults(FrontEnd& front_end, Ui& ui, OptionsMenuScreen& screen)
{
    front_end_game_options(front_end) = GameOptions{};
    if (front_end.world != nullptr)
        front_end.world->profile.buttons = kOmDefaultButtons;
    if (ui.audio != nullptr) {
        audio_set_music_volume(*ui.audio, 255, 1.0f);
        audio_set_effects_volume(*ui.audio, 225);
    }
    screen.vibration_answer = 0;
}

void om_menu_step(FrontEnd& front_end, Ui& ui, OptionsMenuScreen& screen)
{
    std::array<SpriteRect, kOptionsItems> rects{};
    for (std::int32_t i = 0; i < kOptionsItems; ++i) {
        const OmItem place = om_item(ui, i);
        rects[std::size_t(i)] = text_anchor_point(place.x, place.y);
    }
    if (ui_menu_move(ui, &screen.cursor, 0, kOptionsItems, kOmMenuPadFlags, 0, kOmSoundMove, rects) != 0)
        om_help_line(ui, screen, screen.cursor);
    options_screen_draw(front_end, ui, screen, true);
    if (ui_accept_pressed(ui, &rects[std::size_t(screen.cursor)])) {
        ui_play_sound(ui, 0, kOmSoundAccept);
        switch (screen.cursor) {
        case kOptionsVibration:
            ui_hide_text_block(screen.boxes[kOmBoxVibration]);
            screen.step = 3;
            return;
        case kOptionsDefaults:
            screen.step = 4;
            return;
        case kOptionsSound:
        case kOptionsKeys:
        case kOptionsAdjust:
            screen.result = screen.cursor - 1;
            break;
        case kOptionsPcConfig:
            screen.result = kOmExitPcConfig;
            break;
        default:
            screen.result = front_end.options_return == kOmStateTitle    ? kOmExitTitle
                            : front_end.options_return == kOmStateSystem ? kOmExitSystem
                                                                         : kOmExitSound;
            break;
        }
        ui_begin_fade(ui, 0, om_half_second(ui));
        screen.step = 6;
        return;
    }
    if (ui_back_pressed(ui) && screen.cursor != kOptionsBack) {
        screen.cursor = kOptionsBack;
        ui_play_sound(ui, 0, kOmSoundMove);
        om_help_line(ui, screen, kOptionsBack);
    }
}

} // namespace

void options_screen_draw(FrontEnd& front_end, Ui& ui, OptionsMenuScreen& screen, bool pulse)
{
    for (std::int32_t i = 0; i < kOptionsItems; ++i) {
        const OmItem place = om_item(ui, i);
        if (i == kOptionsPcConfig)
            pc_config_menu_label_draw(front_end, ui, false, 3, 0, place.x, place.y);
        else
            ui_draw_sprite_at(ui, place.plain, 3, kOmWhite, 0, place.x, place.y, 1.0f);
    }
    const OmItem lit = om_item(ui, screen.cursor);
    const std::uint32_t flags = pulse ? kSpritePulseHigh : 0;
    if (screen.cursor == kOptionsPcConfig)
        pc_config_menu_label_draw(front_end, ui, true, 4, flags, lit.x, lit.y);
    else
        ui_draw_sprite_at(ui, lit.lit, 4, kOmWhite, flags, lit.x, lit.y, 1.0f);
    if (front_end.options_return != kOmStateTitle && front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, 264);
        ui_draw_money_box(ui, *front_end.world, 264);
    }
    ui_draw_layout_sprites(ui, ui_table_rows(ui, "options", "options_sprites", 0));
    if (screen.cursor >= 0 && screen.cursor < kOptionsItems)
        ui_draw_text_box(ui, screen.help[std::size_t(screen.cursor)], kOmHelpColour, 263);
    ui_timeline_draw(ui, screen.list);
    ui_update_song(ui, screen.song);
}

void options_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    OptionsMenuScreen* screen = om_screen(front_end);
    if (screen == nullptr)
        return;
    screen->came_from = front_end.previous_state;
    // Kept through the trips into the sub-screens, which come back here.
    if (screen->came_from == kOmStateSystem || screen->came_from == kOmStateTitle)
        front_end.options_return = screen->came_from;
}

void options_update(FrontEnd& front_end, Ui& ui)
{
    OptionsMenuScreen* screen = om_screen(front_end);
    if (screen == nullptr)
        return;
    switch (screen->step) {
    case 0:
        ui_use_texture_set(ui, 1680, -1);
        ui_use_texture_set(ui, 1660, -1);
        ui_timeline_start(ui, screen->list, "level_meter_a");
        switch (screen->came_from) {
        case 35:
            screen->cursor = kOptionsSound;
            break;
        case 16:
            screen->cursor = kOptionsKeys;
            break;
        case 0:
            screen->cursor = kOptionsAdjust;
            break;
        case 160:
            screen->cursor = kOptionsPcConfig;
            break;
        default:
            screen->cursor = kOptionsVibration;
            break;
        }
        screen->defaults_answer = 1;
        screen->vibration_answer = front_end_game_options(front_end).vibration;
        ui_show_menu_song(ui, screen->song);
        for (std::int32_t i = 0; i < kOptionsItems; ++i)
            om_help_line(ui, *screen, i);
        for (std::int32_t n = 0; n < 3; ++n)
            ui_text_block(screen->boxes[std::size_t(n)], ui, "options", "options_boxes", n);
        front_end_play_state_music(front_end, ui, kOmStateOptions);
        ui_fade_second_half(ui, om_half_second(ui));
        screen->step = 1;
        break;
    case 1:
        options_screen_draw(front_end, ui, *screen, false);
        if (ui.fade_phase == 0)
            screen->step = 2;
        break;
    case 2:
        om_menu_step(front_end, ui, *screen);
        break;
    case 3:
        if (om_question(front_end, ui, *screen, kOmBoxVibration, screen->vibration_answer)) {
            front_end_game_options(front_end).vibration = screen->vibration_answer;
            screen->step = 2;
        }
        break;
    case 4:
        if (om_question(front_end, ui, *screen, kOmBoxDefaults, screen->defaults_answer)) {
            if (screen->defaults_answer == 0) {
                om_restore_defaults(front_end, ui, *screen);
                screen->step = 5;
            } else {
                screen->step = 2;
            }
            ui_hide_text_block(screen->boxes[kOmBoxDefaults]);
        }
        break;
    case 5: {
        options_screen_draw(front_end, ui, *screen, false);
        TextBlock& notice = screen->boxes[kOmBoxNotice];
        ui_draw_text_block_confirm(ui, notice);
        const SpriteRect arrow = ui_text_block_confirm_rect(ui, notice);
        if (ui_accept_pressed(ui, &arrow)) {
            ui_play_sound(ui, 0, kOmSoundAccept);
            ui_hide_text_block(notice);
            screen->step = 2;
        }
        break;
    }
    case 6:
        options_screen_draw(front_end, ui, *screen, false);
        if (ui.fade_phase == 2) {
            front_end.exit_index = screen->result;
            screen->step = 7;
        }
        break;
    default:
        options_screen_draw(front_end, ui, *screen, false);
        break;
    }
}

void options_leave(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    ui_stop_music(ui);
    ui.clear_colour = 0xFF000000u;
}
