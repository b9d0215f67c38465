#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "brindle/mods/mod_catalog_entry.h"

struct BrindleContext;

// What one install may download: a file past file_bytes or a mod past mod_bytes fails it.
struct ModInstallLimits {
    std::uint64_t file_bytes = std::uint64_t{256} * 1024 * 1024;
    std::uint64_t mod_bytes = std::uint64_t{1024} * 1024 * 1024;
};

// The entry's folder: its folder name (the id when that is empty) under the mods folder.
std::filesystem::path mod_install_dir(BrindleContext& context, const ModCatalogEntry& entry);

// Downloads every file of the entry into a fresh staging folder under the data folder's
// cache, then puts it in place of the install folder and refreshes the mods. Nothing on
// disk changes before every file has arrived in full; on failure the old install stays
// and the message is in error.
bool install_mod(BrindleContext& context, const std::string& url, const ModCatalogEntry& entry,
                 std::string& error);
bool install_mod_within(BrindleContext& context, const std::string& url, const ModCatalogEntry& entry,
                        const ModInstallLimits& limits, std::string& error);

// Deletes the entry's install folder and refreshes the mods.
bool uninstall_mod(BrindleContext& context, const ModCatalogEntry& entry, std::string& error);

// Installs what the required ids lack (missing, or another version than the catalog's),
// then leaves the selection to the script host. Nothing calls it.
bool apply_required_mods(BrindleContext& context, const std::string& url, const std::vector<std::string>& ids,
                         std::string& error);

// After a change: the mods, their sprites, the sprite textures, the mods' UI sounds, and
// the script host's selection, in that order.
void refresh_mods(BrindleContext& context, const std::vector<std::string>& selection);

// The game version the mods are checked against; empty until it is set.
const std::string& mods_game_version();
void set_mods_game_version(const std::string& version);
