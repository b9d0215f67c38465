#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "brindle/mods/mod_info.h"

struct BrindleContext;

// What the framework knows about its installed mods; the context owns at most one, and
// nothing in the framework's start makes it.
struct ModsState {
    std::string folder;        // the mods folder the state was made with
    std::vector<ModInfo> mods; // after load_mods: the mods that load, in load order
    // Last write time of each watched file, by path exactly as built by the recorder.
    std::unordered_map<std::string, std::filesystem::file_time_type> write_times;
    bool sprite_registry_built = false;
    float poll_elapsed = 0.0f; // frame time gathered toward the next change scan
};

// The state, or null while none exists.
ModsState* mods_state(BrindleContext& context);
// Drops any state and makes an empty one for that folder. Always true.
bool mods_state_create(BrindleContext& context, const std::string& folder);
// Drops the state; nothing when there is none.
void mods_state_free(BrindleContext& context);

// The mods folder: the state's folder when there is a state with a folder text, else the
// framework's default mods folder.
std::filesystem::path mods_folder(BrindleContext& context);
