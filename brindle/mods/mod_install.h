#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "brindle/mods/mod_catalog_entry.h"

struct BrindleContext;

// What one install may download: a file past file_bytes or a mod past mod_bytes fails it.
// A file's download ends within base_seconds plus its size (its bound when the catalog
// gives none) at min_bytes_per_second, and never later than cap_seconds.
struct ModInstallLimits {
    std::uint64_t file_bytes = std::uint64_t{256} * 1024 * 1024;
    std::uint64_t mod_bytes = std::uint64_t{1024} * 1024 * 1024;
    long base_seconds = 15;
    std::uint64_t min_bytes_per_second = 64 * 1024;
    long cap_seconds = 600;
};

// The file an install leaves in the folder it made; only a folder holding it is replaced
// or removed, so a mod put there by hand is never touched.
inline constexpr const char* kModInstallMarker = ".catalog-install";

// The time bound of one file's download under limits.
long mod_download_seconds(const ModCatalogFile& file, const ModInstallLimits& limits);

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

// The two halves of an install, so the downloads can run off the UI thread. The staging
// folder (mod_staging_dir, taken on the UI thread) is filled by stage_mod_install, which
// touches nothing else and may run on any thread; cancel, when set, ends it soon after it
// turns true. commit_mod_install then puts it in place and refreshes the mods (UI
// thread). Each leaves no staging folder behind when it fails.
std::filesystem::path mod_staging_dir(const ModCatalogEntry& entry);
bool check_mod_install(BrindleContext& context, const std::string& url, const ModCatalogEntry& entry,
                       std::string& error);
bool stage_mod_install(const std::string& url, const ModCatalogEntry& entry, const ModInstallLimits& limits,
                       const std::filesystem::path& staging, const std::atomic<bool>* cancel,
                       std::string& error);
bool commit_mod_install(BrindleContext& context, const ModCatalogEntry& entry,
                        const std::filesystem::path& staging, std::string& error);

// Finishes or rolls back installs a kill cut off between their two renames: a folder set
// aside (".name.replaced", holding the marker) goes when the new one is in place, and
// comes back when it is not. load_mods calls it before every scan.
void recover_mod_installs(const std::filesystem::path& mods_folder);

// Deletes the entry's install folder (only one the catalog installed) and refreshes the mods.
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
