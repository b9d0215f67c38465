/*
 * Creates the data root and a fixed set of subfolders. Failures go into an error code instead of
 * an exception, so one folder that cannot be made does not stop the rest.
 */
#include "brindle/user_folders.h"

#include <filesystem>
#include <system_error>

#include "brindle/project_paths.h"

void create_user_folders()
{
    static constexpr const char* kSubfolders[] = {
        "binds_profiles",    "cache",     "logs", "mods", "player_profiles", "saves",
        "settings_profiles", "ui_layouts"};
    const std::filesystem::path root = data_root();
    std::error_code error;
    std::filesystem::create_directories(root, error);
    for (const char* name : kSubfolders) {
        error.clear();
        std::filesystem::create_directories(root / name, error);
    }
}
