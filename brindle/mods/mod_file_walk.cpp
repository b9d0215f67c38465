#include "brindle/mods/mod_file_walk.h"

#include <system_error>
#include <vector>

#include "brindle/core/path_stays_inside.h"

namespace {

bool is_link_leading_out(const std::filesystem::path& path, const std::filesystem::path& mod_folder)
{
    std::error_code error;
    const bool link = std::filesystem::is_symlink(path, error);
    return !error && link && !path_stays_inside(path, mod_folder);
}

} // namespace

void walk_mod_files(const std::filesystem::path& folder, const std::filesystem::path& mod_folder,
                    const std::function<void(const std::filesystem::path&)>& visit)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error) || is_link_leading_out(folder, mod_folder))
        return;
    // One open folder per level, so a deep tree costs no recursion.
    std::vector<std::filesystem::directory_iterator> open;
    open.emplace_back(folder, error);
    if (error)
        return;
    const std::filesystem::directory_iterator end;
    while (!open.empty()) {
        std::filesystem::directory_iterator& it = open.back();
        if (it == end) {
            open.pop_back();
            continue;
        }
        const std::filesystem::directory_entry entry = *it;
        it.increment(error);
        if (error) {
            // The rest of this folder cannot be read; carry on with its parents.
            open.back() = end;
            error.clear();
        }
        std::error_code status_error;
        const std::filesystem::file_status own = entry.symlink_status(status_error);
        if (status_error)
            continue;
        if (std::filesystem::is_directory(own)) {
            std::filesystem::directory_iterator below(entry.path(), status_error);
            if (!status_error)
                open.push_back(std::move(below));
            continue;
        }
        if (std::filesystem::is_symlink(own)) {
            const std::filesystem::file_status target = entry.status(status_error);
            if (status_error || !std::filesystem::is_regular_file(target) ||
                !path_stays_inside(entry.path(), mod_folder))
                continue;
        } else if (!std::filesystem::is_regular_file(own)) {
            continue;
        }
        visit(entry.path());
    }
}
