#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/api/user_profile.h"

struct BrindleContext;

// Every user profile: "player_profiles/user_profiles.lisp" under the data folder. All
// operations work on the file; none changes the context's copy, which callers update
// or reload.
inline constexpr const char* kUserProfilesFile = "player_profiles/user_profiles.lisp";

std::string user_profiles_text(const std::vector<UserProfile>& profiles);

// The stored profiles in file order; empty when the file is missing or unusable (a
// file that does not parse is reported and moved aside).
std::vector<UserProfile> read_user_profiles();
// Replaces the context's user_profiles with the stored ones; true.
bool reload_user_profiles(BrindleContext& context);
// A copy of the first stored profile with that id, else a blank profile.
UserProfile find_user_profile(std::int32_t id);
// Writes the list as the whole file; true when written (a failed write leaves the old
// file as it was).
bool write_user_profiles(const std::vector<UserProfile>& profiles);
// Inserts the profile, or replaces the first stored one of its id where it stands;
// false, the file unchanged, for an id of 0 or below, an empty name or a name that a
// stored profile of another id has.
bool save_user_profiles(const UserProfile& profile);
// Removes every stored profile with that id; false for an id of 0 or below or none.
bool delete_user_profile(std::int32_t id);
// An id from 10000000 to 99999999 that no stored profile uses.
std::int32_t new_profile_id();
// A new profile "DefaultProfile" with a fresh id and no remembered profiles, saved.
UserProfile create_default_profile();
