#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "audio/audio_cue_calls.h"
#include "audio/music_streams.h"
#include "audio/sound_banks.h"
#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/options/options_menu.h"
#include "save/game_options.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/pointer_state.h"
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
#include "world/world.h"

namespace {

constexpr std::int32_t kScStateTitle = state_number(StateId::kTitle);
constexpr std::int32_t kScItems = 4;
constexpr std::int32_t kScSoundMove = 3;
constexpr std::int32_t kScSoundAccept = 5;
constexpr std::int32_t kScMusicTrack = 28;
constexpr std::int32_t kScLevelBar = 2523;
constexpr float kScRowRight = 608.0f;
constexpr std::uint32_t kScWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kScHelpColour = 0xFFF0F0F0u;

// Each item's range of values: first and count.
constexpr std::int32_t kScRangeCount[kScItems] = {256, 256, 150, 1};

float sc_half_second(const Ui& ui)
{
    return float(std::int32_t(float(ui.cadence) * 0.5f));
}

SoundConfigScreen* sc_screen(FrontEnd& front_end)
{
    return std::get_if<SoundConfigScreen>(&front_end.screen);
}

void sc_help_line(Ui& ui, SoundConfigScreen& screen, std::int32_t item, bool have_table)
{
    std::string text;
    if (have_table)
        ui_table_text(text, ui, "sound_config", "sound_config_help_lines", item);
    ui_help_line(ui, screen.help[std::size_t(item)], text);
}

void sc_hold_blink(Ui& ui)
{
    ui.pulse_base = ui.tick;
    ui_restart_pulse(ui);
}

void sc_apply_volume(Ui& ui, std::int32_t item, std::int32_t value)
{
    if (ui.audio == nullptr)
        return;
    if (item == kSoundMusic)
        audio_set_music_volume(*ui.audio, value, 1.0f);
    else if (item == kSoundEffects)
        audio_set_effects_volume(*ui.audio, value);
}

void sc_play_test(Ui& ui, std::int32_t number)
{
    if (ui.audio == nullptr)
        return;
    audio_stop_all(*ui.audio);
    const SoundTestCue cue = sound_test_cue(number);
    if (audio_cue_is_3d(*ui.audio, cue.slot, cue.cue)) {
        const float origin[3] = {0.0f, 0.0f, 0.0f};
        (void)audio_play_cue(*ui.audio, cue.slot, cue.cue, 2, origin);
    } else {
        (void)audio_play_cue(*ui.audio, cue.slot, cue.cue, 0, nullptr);
    }
}

void sc_menu_step(FrontEnd& front_end, Ui& ui, SoundConfigScreen& screen, bool have_help)
{
    const std::vector<double> items = ui_table_numbers(ui, "sound_config", "sound_config_items", 8);
    const std::vector<double> at = ui_table_numbers(ui, "sound_config", "sound_config_items_at", 8);
    std::array<SpriteRect, kScItems> rects{};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        rects[i] =
            ui_sprite_rect(ui, std::int32_t(items[2 * i]), false, float(at[2 * i]), float(at[2 * i + 1]));
        rects[i].x1 = kScRowRight;
    }
    const std::int32_t wheel = ui.pointer.wheel;
    const bool wheel_on_row = wheel != 0 && screen.cursor >= kSoundMusic && screen.cursor <= kSoundTest &&
                              ui_pointer_in(ui.pointer, rects[std::size_t(screen.cursor)]);
    if (!wheel_on_row && ui_menu_move(ui, &screen.cursor, 0, kScItems, 22, 0, kScSoundMove, rects) != 0)
        sc_help_line(ui, screen, screen.cursor, have_help);

    // Only the three values have a place to be stepped: the exit item's single value is
    // not kept.
    if (screen.cursor <= kSoundTest) {
        std::int32_t& value = screen.values[std::size_t(screen.cursor)];
        const std::int32_t last = kScRangeCount[screen.cursor] - 1;
        const std::int32_t before = value;
        if (wheel_on_row) {
            value = std::clamp(value + wheel, 0, last);
            if (value != before) {
                ui_play_sound(ui, 0, kScSoundMove);
                sc_hold_blink(ui);
            }
        } else {
            const int flags = screen.cursor <= kSoundEffects ? 19 : 23;
            ui_menu_move(ui, &value, 0, kScRangeCount[screen.cursor], flags, 0, kScSoundMove);
        }
        if (value != before)
            sc_apply_volume(ui, screen.cursor, value);
    }
    sound_config_screen_draw(front_end, ui, screen);
    if (ui_accept_pressed(ui, &rects[std::size_t(screen.cursor)])) {
        if (screen.cursor == kSoundTest) {
            sc_play_test(ui, screen.values[kSoundTest]);
        } else if (screen.cursor == kSoundExit) {
            ui_play_sound(ui, 0, kScSoundAccept);
            ui_begin_fade(ui, 0, sc_half_second(ui));
            screen.step = 3;
        }
        return;
    }
    if (ui_back_pressed(ui) && screen.cursor != kSoundExit) {
        screen.cursor = kSoundExit;
        ui_play_sound(ui, 0, kScSoundMove);
    }
}

} // namespace

SoundTestCue sound_test_cue(std::int32_t number)
{
    if (number <= 50)
        return {3, number};
    if (number <= 53)
        return {2, number - 51};
    if (number <= 101)
        return {1, number - 54};
    return {0, number - 102};
}

void sound_config_screen_draw(FrontEnd& front_end, Ui& ui, SoundConfigScreen& screen)
{
    ui_draw_layout_sprites(ui, ui_table_rows(ui, "sound_config", "sound_config_sprites", 0));
    const std::vector<double> places =
        ui_table_numbers(ui, "sound_config", "sound_config_value_positions", 8);
    for (std::size_t i = 0; i < screen.values.size(); ++i) {
        ui_draw_number_right(ui, 0, screen.values[i], std::int32_t(places[2 * i]),
                             std::int32_t(places[2 * i + 1]), 264, kScWhite, 3, 24);
        if (i <= std::size_t(kSoundEffects)) {
            TextureAt bar;
            bar.texture = kScLevelBar;
            bar.x = 312.0f;
            bar.y = i == 0 ? 148.0f : 191.0f;
            bar.blend = 264;
            ui_draw_texture_at(ui, float(screen.values[i]) * 32.0f / 256.0f, 1.0f, bar);
        }
    }
    const std::vector<double> items = ui_table_numbers(ui, "sound_config", "sound_config_items", 8);
    const std::vector<double> at = ui_table_numbers(ui, "sound_config", "sound_config_items_at", 8);
    const std::size_t c = std::size_t(std::clamp(screen.cursor, 0, kScItems - 1));
    ui_draw_sprite_at(ui, std::int32_t(items[2 * c]), 7, kScWhite, kSpritePulseHigh, float(at[2 * c]),
                      float(at[2 * c + 1]), 1.0f);
    if (front_end.options_return != kScStateTitle && front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, 264);
        ui_draw_money_box(ui, *front_end.world, 264);
    }
    ui_draw_text_box(ui, screen.help[c], kScHelpColour, 263);
    ui_timeline_draw(ui, screen.list);
    ui_update_song(ui, screen.song);
}

void sound_config_update(FrontEnd& front_end, Ui& ui)
{
    SoundConfigScreen* screen = sc_screen(front_end);
    if (screen == nullptr)
        return;
    const bool have_help = ui_find_table(ui, "sound_config", "sound_config_help_lines") != nullptr;
    switch (screen->step) {
    case 0: {
        ui_use_texture_set(ui, 1680, -1);
        ui_use_texture_set(ui, 1669, -1);
        ui_timeline_start(ui, screen->list, "level_meter_a");
        screen->cursor = kSoundMusic;
        ui_play_music(ui, kScMusicTrack, false);
        ui_show_menu_song(ui, screen->song);
        const GameOptions& options = front_end_game_options(front_end);
        screen->values = {options.music_volume, options.effects_volume, 0};
        if (ui.audio != nullptr) {
            const float origin[3] = {0.0f, 0.0f, 0.0f};
            const float forward[3] = {0.0f, 0.0f, 1.0f};
            const float up[3] = {0.0f, 1.0f, 0.0f};
            audio_set_listener(*ui.audio, origin, forward, up);
        }
        for (std::int32_t i = 0; i < kScItems; ++i)
            sc_help_line(ui, *screen, i, have_help);
        ui_fade_second_half(ui, sc_half_second(ui));
        screen->step = 1;
        break;
    }
    case 1:
        sc_hold_blink(ui);
        sound_config_screen_draw(front_end, ui, *screen);
        if (ui.fade_phase == 0)
            screen->step = 2;
        break;
    case 2:
        sc_menu_step(front_end, ui, *screen, have_help);
        break;
    case 3:
        sc_hold_blink(ui);
        sound_config_screen_draw(front_end, ui, *screen);
        if (ui.fade_phase == 2) {
            front_end.exit_index = 0;
            screen->step = 4;
        }
        break;
    default:
        sound_config_screen_draw(front_end, ui, *screen);
        break;
    }
}

void sound_config_leave(FrontEnd& front_end, Ui& ui)
{
    if (SoundConfigScreen* screen = sc_screen(front_end)) {
        GameOptions& options = front_end_game_options(front_end);
        options.music_volume = screen->values[kSoundMusic];
        options.effects_volume = screen->values[kSoundEffects];
    }
    if (ui.audio != nullptr)
        audio_stop_all(*ui.audio);
    ui.clear_colour = 0xFF000000u;
}
