#pragma once

#include <filesystem>

// True when path, with every symbolic link resolved, names something strictly inside
// folder (itself resolved). False when either cannot be resolved. Guards the paths that
// mods (downloaded from outside) hand to the file system.
bool path_stays_inside(const std::filesystem::path& path, const std::filesystem::path& folder);
