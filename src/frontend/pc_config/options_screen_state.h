#pragma once

#include <cstdint>
#include <string>

#include "frontend/pc_config/stick_measurement.h"
#include "ui/text/ticker_box.h"
#include "ui/timelines/timeline_player.h"

// The PC CONFIG screen's state, kept by the front end and reset on every entry and on
// every opening of the fight overlay.
struct OptionsScreenState {
    bool in_fight = false; // shown over a paused fight
    std::int32_t page = 0;
    bool items_focus = false; // false: the tab column has the focus
    std::int32_t cursor = 0;
    std::int32_t scroll = 0; // the item shown in the first row
    std::int32_t exit_index = 0;
    std::int32_t bindings_player = 0;
    bool listening = false; // the bindings page waits for an input
    std::int32_t listen_countdown = 0;
    std::int32_t input_cooldown = 0; // updates in which accepts, backs and clicks wait
    std::string status;
    // Stick calibration.
    std::int32_t pad_choice = 0; // index into the connected pads
    bool calibrating = false;
    std::int32_t calibration_phase = 0; // 0 let go, 1 turn the sticks, 2 kept
    std::uint32_t calibration_pad = 0;  // joystick id
    std::string pad_title;
    StickMeasurement measurement;
    std::string calibration_status;
    TickerBox help_box;
    std::string help_cache;
    bool music_only = false; // the tabs are MUSIC, SONGS and EXIT only
    bool music_return_to_sound = false;
    std::int32_t music_now_playing = -1;
    std::int32_t music_picker = -1;
    bool menu_pick_playing = false;
    bool overlay_open = false;
    TimelinePlayer level_meter;
};

// Options screen pages.
inline constexpr std::int32_t kPageScreen = 0;
inline constexpr std::int32_t kPagePicture = 1;
inline constexpr std::int32_t kPageSound = 2;
inline constexpr std::int32_t kPageInput = 3;
inline constexpr std::int32_t kPageBindings = 4;
inline constexpr std::int32_t kPageGame = 5;
inline constexpr std::int32_t kPageExit = 6;
inline constexpr std::int32_t kPageOptions = 7;
inline constexpr std::int32_t kPageMusic = 8;
inline constexpr std::int32_t kPageSongs = 9;
inline constexpr std::int32_t kPageCheats = 10;
