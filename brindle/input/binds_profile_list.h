#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "brindle/api/binds_profile.h"

// Operations on a list of profiles (the framework's loaded profiles, or the file's).

// The first profile with this id or this exact name, or null.
BindsProfile* find_binds_profile(std::vector<BindsProfile>& list, std::int32_t id);
const BindsProfile* find_binds_profile(const std::vector<BindsProfile>& list, std::int32_t id);
const BindsProfile* find_binds_profile_by_name(const std::vector<BindsProfile>& list, std::string_view name);

// Appends a profile with a new id and a new name (id above 0, name not empty); its
// indexes are rebuilt first.
bool add_binds_profile(std::vector<BindsProfile>& list, BindsProfile profile);

// Replaces the profile of the same id in place, or appends; refused for an id below 1,
// an empty name or a name another id uses.
bool store_binds_profile(std::vector<BindsProfile>& list, BindsProfile profile);
