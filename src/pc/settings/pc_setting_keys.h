#pragma once

#include <string_view>

// The keys of the game's own settings in the framework's stores, each written here once.
// Top-level keys apply to the whole program; player keys live in each player's
// game-settings profile.

// Top level: window and display.
inline constexpr const char* kWindowModeKey = "gravelstorm.video.window_mode";
inline constexpr const char* kWindowSizeKey = "gravelstorm.video.window_size";
inline constexpr const char* kFullscreenModeKey = "gravelstorm.video.fullscreen_mode";
inline constexpr const char* kDisplayKey = "gravelstorm.video.display";
inline constexpr const char* kAntialiasKey = "gravelstorm.video.antialias";
inline constexpr const char* kFightMusicKey = "gravelstorm.audio.fight_music";
// Top level: the one-time moves of older binds, marked done.
inline constexpr const char* kStandKeysGivenKey = "gravelstorm.input.stand_keys_given";
inline constexpr const char* kStepsSidedKey = "gravelstorm.input.steps_sided";
inline constexpr const char* kArmsSidedKey = "gravelstorm.input.arms_sided";
// Top level: a pad's calibration record is stored under this prefix and its identity.
inline constexpr std::string_view kPadCalibrationKeyPrefix = "gravelstorm.input.calibration.";

// Per player.
inline constexpr const char* kLeftDeadZoneKey = "gravelstorm.input.left_dead_zone";
inline constexpr const char* kRightDeadZoneKey = "gravelstorm.input.right_dead_zone";
inline constexpr const char* kOuterDeadZoneKey = "gravelstorm.input.outer_dead_zone";
inline constexpr const char* kAirTurnMouseKey = "gravelstorm.input.air_turn_mouse";
inline constexpr const char* kDoubleTapStepKey = "gravelstorm.input.double_tap_step";
inline constexpr const char* kConversationsKey = "gravelstorm.story.conversations";
inline constexpr const char* kBattleChatterKey = "gravelstorm.story.battle_chatter";
