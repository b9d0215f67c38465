/*
 * Moves a user folder left under the older name to where the program looks now and hands back one
 * line for the log. An existing old folder is moved only into an empty new one, by rename or,
 * failing that, by copy.
 */
#include "app/user_folder.h"

#include <filesystem>
#include <system_error>

#include "app/pref_folder.h"

namespace fs = std::filesystem;

std::string migrate_user_folder()
{
    std::string pref = pref_folder();
    if (pref.empty())
        return {};
    return migrate_user_folder_to(pref);
}

std::string migrate_user_folder_to(const std::string& pref)
{
    // The slashes must go first: parent_path of "/u/Org/App/" is "/u/Org/App", so two steps up
    // would end one level short of "/u".
    std::string new_text = pref;
    while (new_text.size() > 1 && new_text.back() == '/')
        new_text.pop_back();
    const fs::path new_folder = new_text;
    const fs::path old_folder = new_folder.parent_path().parent_path() / "GravelStorm" / "GravelStorm";
    const std::string old_text = old_folder.string();

    std::error_code error;
    if (!fs::is_directory(old_folder, error))
        return {};
    bool empty = fs::is_empty(new_folder, error);
    if (error || !empty)
        return "user folder: " + old_text + " and " + new_text +
               " both hold files; the old one is left as it is";

    // The empty folder is taken away to free its name for the rename.
    fs::remove(new_folder, error);
    std::error_code rename_error;
    fs::rename(old_folder, new_folder, rename_error);
    if (rename_error) {
        // Another file system: copy, and drop the old one only once the copy is whole.
        std::error_code copy_error;
        fs::copy(old_folder, new_folder, fs::copy_options::recursive, copy_error);
        if (copy_error) {
            // A partial copy would look like a used folder on the next start and block another
            // try, so it is replaced by an empty one.
            fs::remove_all(new_folder, error);
            fs::create_directories(new_folder, error);
            return "user folder: " + old_text + " couldn't be moved to " + new_text + " (" +
                   rename_error.message() + "; copy: " + copy_error.message() +
                   "); the old one is left as it is";
        }
        fs::remove_all(old_folder, error);
    }
    // Only succeeds when nothing else is left under the older organisation folder.
    fs::remove(old_folder.parent_path(), error);
    return "user folder: moved " + old_text + " to " + new_text;
}
