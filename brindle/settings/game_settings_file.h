#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/api/game_settings_profile.h"

struct BrindleContext;

// Every game-settings profile: "settings_profiles/game_settings.lisp" under the data folder.
inline constexpr const char* kGameSettingsFile = "settings_profiles/game_settings.lisp";

// The file's text for a list of profiles, in list order, keys in byte order.
std::string game_settings_text(const std::vector<GameSettingsProfile>& profiles);

// The stored profiles in file order; empty when the file is missing or unusable (a
// file that does not parse is reported and moved aside).
std::vector<GameSettingsProfile> parse_game_settings();
// Writes the whole file from the list; true when written (a failed write leaves the
// old file as it was).
bool write_game_settings(const std::vector<GameSettingsProfile>& profiles);
// Replaces the context's game-settings profiles with the stored ones; true.
bool load_game_settings(BrindleContext& context);
// A copy of the first stored profile with that id, else id -1, empty name and values.
GameSettingsProfile load_game_settings_profile(std::int32_t id);
// An id from 10,000,000 to 99,999,999 that the file does not use.
std::int32_t new_game_settings_id();
// A new empty profile named "DefaultGameSettings" (or the first free "DefaultGameSettings
// N" when a stored profile has that name), already saved.
GameSettingsProfile default_game_settings();

// A new profile named "NewGameSettings" (or the first free "NewGameSettings N") with a
// new id and the default of every registered game_settings entry, already saved.
GameSettingsProfile new_game_settings();

// base when no profile of the list has it, else the first of "base 2", "base 3", ...
// that none has: profiles made by the framework must not be refused by the name rule.
std::string free_game_settings_name(const std::vector<GameSettingsProfile>& stored, const std::string& base);
