/*
 * Moves binds profiles between disk and memory by joining the whole-file read and write, the text
 * form and the validation. A load goes from path to text to parsed profiles, and validation
 * follows only when the parse succeeded. The folder load at the end also reports a file it can't
 * use and writes back what validation changed. No state is kept here; the registry it validates
 * against is the process-wide one.
 */
#include "brindle/input/binds_profiles_file.h"

#include <filesystem>
#include <utility>

#include "base/whole_file_write.h"
#include "brindle/input/action_registry_instance.h"
#include "brindle/input/binds_profiles_text.h"
#include "brindle/input/binds_validation.h"
#include "brindle/settings/framework_file.h"
#include "sexp/sexp_file.h"

std::string binds_profiles_file_path(const std::string& folder)
{
    return (std::filesystem::path(folder) / kBindsProfilesFileName).string();
}

bsexp::TextFileRead read_binds_file_text(const std::string& path, std::string& text, std::string& error)
{
    return bsexp::read_text_file(path, bsexp::kSettingsFileBytesMax, text, error);
}

bool write_binds_file_text(const std::string& path, std::string_view text, std::string& error)
{
    return write_file_whole(path, text, error);
}

bool save_binds_profiles_file(const std::string& path, const std::vector<BindsProfile>& profiles,
                              std::string_view root_name, std::string& error)
{
    std::string text;
    write_binds_profile(profiles, root_name, text);
    return write_binds_file_text(path, text, error);
}

BindsProfilesLoad read_binds_profiles_file(const std::string& path, std::string_view root_name)
{
    std::string text;
    std::string error;
    const bsexp::TextFileRead read = read_binds_file_text(path, text, error);
    if (read != bsexp::TextFileRead::read) {
        BindsProfilesLoad none;
        // A missing file counts as success with no profiles; other read failures leave ok false
        // and carry the reason as a note.
        none.ok = read == bsexp::TextFileRead::missing;
        if (!none.ok)
            none.notes.push_back(BindsNote{error, 1, 1});
        return none;
    }
    return read_binds_profile(text, root_name);
}

namespace {

void validate_load(BindsProfilesLoad& load, const ActionRegistry& registry)
{
    // After a failed read issues stay empty, so a caller must look at ok before taking that as
    // valid.
    if (load.ok)
        load.issues = validate_all_binds_profiles(load.profiles, registry);
}

} // namespace

BindsProfilesLoad load_and_validate_binds_profiles(const std::string& path, const ActionRegistry& registry,
                                                   std::string_view root_name)
{
    BindsProfilesLoad load = read_binds_profiles_file(path, root_name);
    validate_load(load, registry);
    return load;
}

BindsProfilesLoad parse_binds_profiles_text(std::string_view text, const ActionRegistry& registry,
                                            std::string_view root_name)
{
    BindsProfilesLoad load = read_binds_profile(text, root_name);
    validate_load(load, registry);
    return load;
}

std::vector<BindsProfile> load_binds_profiles_file(const std::string& folder)
{
    // The registry must already hold its actions: against an empty one every bind counts as
    // missing, and the write-back below would strip them all from the file.
    BindsProfilesLoad load = load_and_validate_binds_profiles(binds_profiles_file_path(folder),
                                                              action_registry(), kBindsProfilesRootName);
    if (!load.ok) {
        const std::string path = binds_profiles_file_path(folder);
        const std::string note = load.notes.empty() ? std::string() : load.notes.front().message;
        report_kept_file_once(
            path, "binds",
            note.starts_with("can't ") ? note : "can't parse " + path + (note.empty() ? "" : ": " + note));
        // Returning before the write-back keeps the unparsed file on disk as it was.
        return {};
    }
    // Binds that validation removed go from the file as well; the write's result does not
    // change the load.
    if (!load.issues.empty()) {
        // Only load.profiles is written, so profiles and binds the reader skipped leave the file
        // too, though a skip alone causes no write.
        std::string error;
        (void)save_binds_profiles_file(binds_profiles_file_path(folder), load.profiles,
                                       kBindsProfilesRootName, error);
    }
    // A member is not moved implicitly on return; without the move the whole list would be copied.
    return std::move(load.profiles);
}
