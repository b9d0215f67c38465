#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/api/input_settings_profile.h"

// Every input-settings profile: "settings_profiles/input_settings_profiles.lisp" under
// the data folder.
inline constexpr const char* kInputSettingsFile = "settings_profiles/input_settings_profiles.lisp";

std::string input_settings_text(const std::vector<InputSettingsProfile>& profiles);

// The stored profiles in file order; empty when the file is missing or unusable (a
// file that does not parse is reported and moved aside). A profile needs an id and a
// name; missing fields read as the defaults of InputSettingsProfile.
std::vector<InputSettingsProfile> parse_input_settings();
// Writes the whole list; true when written (a failed write leaves the old file).
bool write_input_settings(const std::vector<InputSettingsProfile>& profiles);
// Inserts the profile, or replaces the first stored one of its id; false, the file
// unchanged, for an id of 0 or below, an empty name or a name another id has.
bool save_input_settings(const InputSettingsProfile& profile);
// An id from 10000000 to 99999999 that the file does not use.
std::int32_t new_input_settings_profile_id();
// "DefaultInputSettings" with a new id and the default values, saved (result ignored).
InputSettingsProfile default_input_settings_profile();
// A copy of the stored profile with that id, else id -1, an empty name, every number 0
// and every flag false.
InputSettingsProfile get_input_settings_profile(std::int32_t id);
