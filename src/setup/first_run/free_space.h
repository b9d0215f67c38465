#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "setup/first_run/setup_status.h"

// How many bytes are free for the user on a folder's drive.
using SpaceQuery = std::function<std::uint64_t(const std::string& folder)>;

// The available bytes (those an unprivileged process may use) on the drive of folder, measured
// on its nearest existing parent when it doesn't exist yet; all ones when the drive can't be
// asked, which counts as plenty of room.
std::uint64_t free_space_bytes(const std::string& folder);

// True when the drive of folder has the room a setup needs: 3.6 GB (units of 10^9 bytes), or
// GRAVELSTORM_DEV_SETUP_NEED_GB when set.
bool check_free_space(const std::string& folder, const SpaceQuery& query = free_space_bytes);

// "Out of space", with the need, the folder and what is free.
SetupStatus out_of_space_status(const std::string& folder, const SpaceQuery& query = free_space_bytes);
