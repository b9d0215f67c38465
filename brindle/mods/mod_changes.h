#pragma once

#include <string>
#include <vector>

#include "brindle/mods/mods_state.h"

struct BrindleContext;

// Frame time gathered between two change scans, and the toast of a reload.
inline constexpr float kModPollSeconds = 0.5f;
inline constexpr float kModsReloadedSeconds = 1.5f;

// Records the last write time of the file at path, or of every regular file below the
// folder at path (links kept inside the folder's parent, the mod folder). Nothing when
// the path is missing or its status cannot be read.
void record_mod_write_times(ModsState& state, const std::string& path);

// Takes the write times of every mod's manifest (or info.toml) and of the files below
// its "graphics" and "scripts" folders, appends each changed, added or removed path to
// the graphics list or the script list by what its text holds, and keeps the new times.
// True when any path changed.
bool scan_mod_changes(ModsState& state, std::vector<std::string>& graphics_changes,
                      std::vector<std::string>& script_changes);

// Once per frame, after brindle_update: every half second of frame time a scan, and the
// changed mods that the script host has loaded handed to it for a reload, with the toast
// "Mods reloaded" when it did. True only after a reload.
bool poll_mod_changes(BrindleContext& context);
