#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/api/action_registry.h"
#include "brindle/api/binds_profile.h"

// The framework's binds profiles: the loaded list (owned by the framework object) and
// the operations that keep it and the binds-profiles file in the given binds folder.
// Every operation that reads the file reads it anew.

inline constexpr const char* kDefaultBindsProfileName = "DefaultBinds";

// Installs a copy of the registry as the process-wide one, then replaces the list with
// the file's profiles validated against it.
void load_binds_profiles(std::vector<BindsProfile>& loaded, const std::string& folder,
                         const ActionRegistry& registry);
// Replaces the list with the file's profiles; always true.
bool reload_binds_profiles(std::vector<BindsProfile>& loaded, const std::string& folder);

// Stores a copy of the profile into the loaded list and, when that changed the list,
// saves it into the file. Refused (false) for an id below 1, an empty name or a name
// another id uses. Storing a profile the list already holds exactly is true and writes
// nothing, so storing the built-in profiles at every start leaves the file alone.
bool store_and_save_binds_profile(std::vector<BindsProfile>& loaded, const std::string& folder,
                                  const BindsProfile& profile, std::string& error);

// A copy of the profile with that id as the file holds it (validated), or a profile with
// id -1 and an empty name.
BindsProfile get_binds_profile(const std::string& folder, std::int32_t id);

// An id no profile of the file uses (see binds_profile_id.h).
std::int32_t new_binds_profile_id(const std::string& folder);

// A profile without binds named "DefaultBinds" with a fresh id, saved to the file (the
// save's result is not looked at: a refused save still gives the profile).
BindsProfile make_default_binds_profile(const std::string& folder);
