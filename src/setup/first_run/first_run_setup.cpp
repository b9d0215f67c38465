#include "setup/first_run/first_run_setup.h"

#include <filesystem>
#include <system_error>

GameData find_game_data(const std::string& data_dir, std::string& error)
{
    const std::filesystem::path manifest = std::filesystem::path(data_dir) / "manifest.sexp";
    std::error_code status_error;
    // Links are followed: one to a device or a folder is no manifest, a dangling one is none.
    const std::filesystem::file_status status = std::filesystem::status(manifest, status_error);
    if (status.type() == std::filesystem::file_type::regular) {
        // An empty one lists nothing to cook: every table the start reads would be missing.
        if (std::filesystem::file_size(manifest, status_error) == 0 && !status_error) {
            error = manifest.string() + ": " + kEmptyManifestReason;
            return GameData::unusable;
        }
        return GameData::present;
    }
    if (status.type() == std::filesystem::file_type::not_found || !std::filesystem::exists(status)) {
        return GameData::missing;
    }
    error = manifest.string() + ": not a regular file";
    return GameData::unusable;
}

bool game_data_present(const std::string& data_dir)
{
    std::string error;
    return find_game_data(data_dir, error) == GameData::present;
}
