/*
 * Finds the user's data folder from the environment and makes the program's own folder below it,
 * with an empty string as the one sign of failure.
 */
#include "app/pref_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/app_names.h"

namespace {

bool is_absolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

} // namespace

std::string user_data_home(const char* xdg_data_home, const char* home)
{
    if (is_absolute(xdg_data_home))
        return xdg_data_home;
    if (is_absolute(home))
        return std::string(home) + "/.local/share";
    return {};
}

std::string pref_folder()
{
    const std::string base = user_data_home(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (base.empty())
        return {};
    const std::string folder = base + "/" + app_org_name + "/" + app_name + "/";
    // With an error_code the call reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return {};
    return folder;
}
