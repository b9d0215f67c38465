/*
 * Resolves both paths, then judges by the first component of the relative path between them.
 */
#include "brindle/core/path_stays_inside.h"

#include <system_error>

bool path_stays_inside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    if (error)
        return false;
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return false;
    const std::filesystem::path relative = resolved.lexically_relative(base);
    if (relative.empty() || relative == ".")
        return false;
    // Whole components are compared: from /a/mods, /a/mods/x gives "x" and passes, while /a/mods2
    // gives "../mods2" and fails, though it shares the text prefix.
    return *relative.begin() != "..";
}
