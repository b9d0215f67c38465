#include "brindle/settings/ensure_parent_folders.h"

#include <filesystem>
#include <system_error>

bool ensure_parent_folders(const std::string& folder)
{
    if (folder.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error;
}
