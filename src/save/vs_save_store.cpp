#include "save/vs_save_store.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/whole_file_write.h"
#include "save/save_slots.h"
#include "sexp/regular_file.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kVsFileExtension = ".sexp";

} // namespace

std::string vs_save_folder(const std::string& save_folder)
{
    return save_folder + "/vs";
}

std::string vs_save_path(const std::string& save_folder, const VsSave& save)
{
    return save_folder + "/vs/" + save.name + std::string(kVsFileExtension);
}

bool vs_save_name_allowed(const std::string& save_folder, const std::string& name)
{
    if (name.empty() || name.size() > kVsNameMaxBytes || name.front() == '.' ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string::npos)
        return false;
    // Whatever reaches here, the joined path's folder must be the versus folder itself.
    const fs::path file =
        fs::path(save_folder + "/vs/" + name + std::string(kVsFileExtension)).lexically_normal();
    return file.parent_path() == fs::path(vs_save_folder(save_folder)).lexically_normal();
}

bool store_vs_save(const SaveSlots& slots, const VsSave& save, std::string& error)
{
    const std::string path = vs_save_path(slots.folder, save);
    // A refused name and a failed write read the same to the keeper: the file isn't there.
    std::string reason;
    if (!vs_save_name_allowed(slots.folder, save.name) ||
        !write_file_whole(path, write_vs_save(save), reason)) {
        error = "can't write " + path;
        return false;
    }
    save_sync_folder_of(path);
    return true;
}

bool remove_vs_save(const SaveSlots& slots, const VsSave& save)
{
    if (!vs_save_name_allowed(slots.folder, save.name))
        return false;
    const std::string path = vs_save_path(slots.folder, save);
    std::error_code error;
    // Only a file goes: an empty folder of the name would be removed as well.
    if (fs::is_directory(fs::symlink_status(path, error)))
        return false;
    return fs::remove(path, error) && !error;
}

std::vector<VsSave> read_vs_save(const SaveSlots& slots)
{
    std::vector<VsSave> list;
    const std::string folder = vs_save_folder(slots.folder);
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return list;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code status_error;
        if (!it->is_regular_file(status_error) || status_error)
            continue;
        const std::string file = it->path().filename().native();
        if (file.size() <= kVsFileExtension.size() || !file.ends_with(kVsFileExtension))
            continue;
        VsSave& save = list.emplace_back();
        save.name = file.substr(0, file.size() - kVsFileExtension.size());
        std::string text;
        // A FIFO or a device put here is listed as damaged, never read.
        if (read_regular_file(it->path().native(), kSaveFileMaxBytes, text) != RegularFileResult::ok ||
            text.empty())
            continue;
        vs_read_text(text, save);
    }
    std::sort(list.begin(), list.end(), [](const VsSave& a, const VsSave& b) {
        return a.written != b.written ? a.written < b.written : a.name < b.name;
    });
    return list;
}
