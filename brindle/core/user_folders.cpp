#include "brindle/core/user_folders.h"

#include <filesystem>
#include <system_error>

#include "base/stale_temporaries.h"
#include "brindle/core/project_paths.h"

namespace {

constexpr const char* kSubfolders[] = {
    "binds_profiles", "cache", "logs", "mods", "player_profiles", "saves", "settings_profiles", "ui_layouts"};

} // namespace

void create_user_folders()
{
    const std::filesystem::path root = data_root();
    std::error_code error;
    std::filesystem::create_directories(root, error);
    for (const char* name : kSubfolders) {
        error.clear();
        std::filesystem::create_directories(root / name, error);
    }
}

void remove_stale_user_temporaries()
{
    const std::filesystem::path root = data_root();
    remove_stale_temporaries(root.string());
    for (const char* name : kSubfolders)
        remove_stale_temporaries((root / name).string());
}
