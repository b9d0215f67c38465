#pragma once

#include <array>
#include <cstdint>

#include "frontend/screen_head.h"
#include "ui/text/text_block.h"
#include "ui/text/ticker_box.h"

struct FrontEnd;
struct Ui;

// The options menu's items.
inline constexpr std::int32_t kOptionsVibration = 0;
inline constexpr std::int32_t kOptionsSound = 1;
inline constexpr std::int32_t kOptionsKeys = 2;
inline constexpr std::int32_t kOptionsAdjust = 3;
inline constexpr std::int32_t kOptionsDefaults = 4;
inline constexpr std::int32_t kOptionsPcConfig = 5;
inline constexpr std::int32_t kOptionsBack = 6;
inline constexpr std::int32_t kOptionsItems = 7;

// The options menu (state 26): its record, reset at every entry.
struct OptionsMenuScreen : ScreenHead {
    std::int32_t came_from = -1;
    std::int32_t cursor = 0;
    std::int32_t vibration_answer = 0; // 0 or 1
    std::int32_t defaults_answer = 1;  // 0 yes, 1 no
    std::int32_t result = 0;           // the exit index set once the fade-out is black
    std::array<TickerBox, kOptionsItems> help;
    std::array<TextBlock, 3> boxes; // the defaults question, its notice, the vibration question
};

// The sound configuration's items: the two volumes, the sound test and the exit.
inline constexpr std::int32_t kSoundMusic = 0;
inline constexpr std::int32_t kSoundEffects = 1;
inline constexpr std::int32_t kSoundTest = 2;
inline constexpr std::int32_t kSoundExit = 3;

// The sound configuration (state 35).
struct SoundConfigScreen : ScreenHead {
    std::int32_t cursor = 0;
    std::array<std::int32_t, 3> values{}; // music, effects, the sound test's number
    std::array<TickerBox, 4> help;
};

void options_enter(FrontEnd& front_end, Ui& ui);
void options_update(FrontEnd& front_end, Ui& ui);
void options_leave(FrontEnd& front_end, Ui& ui);
void options_screen_draw(FrontEnd& front_end, Ui& ui, OptionsMenuScreen& screen, bool pulse);

void sound_config_update(FrontEnd& front_end, Ui& ui);
void sound_config_leave(FrontEnd& front_end, Ui& ui);
void sound_config_screen_draw(FrontEnd& front_end, Ui& ui, SoundConfigScreen& screen);

// The sound test's number as a bank slot and cue: 0..50 slot 3, 51..53 slot 2, 54..101
// slot 1, 102..149 slot 0.
struct SoundTestCue {
    std::int32_t slot = 0;
    std::int32_t cue = 0;

    friend bool operator==(const SoundTestCue&, const SoundTestCue&) = default;
};
SoundTestCue sound_test_cue(std::int32_t number);
