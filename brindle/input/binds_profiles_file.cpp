#include "brindle/input/binds_profiles_file.h"

#include <filesystem>
#include <utility>

#include "base/whole_file_write.h"
#include "brindle/input/binds_profiles_text.h"
#include "brindle/input/binds_validation.h"
#include "sexp/sexp_file.h"

std::string binds_profiles_file_path(const std::string& folder)
{
    return (std::filesystem::path(folder) / kBindsProfilesFileName).string();
}

std::optional<std::string> read_binds_file_text(const std::string& path)
{
    return bsexp::read_text_file(path);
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
    const std::optional<std::string> text = read_binds_file_text(path);
    if (!text) {
        BindsProfilesLoad none;
        none.ok = true;
        return none;
    }
    return read_binds_profile(*text, root_name);
}

namespace {

void validate_load(BindsProfilesLoad& load, const ActionRegistry& registry)
{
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
    BindsProfilesLoad load = load_and_validate_binds_profiles(binds_profiles_file_path(folder),
                                                              action_registry(), kBindsProfilesRootName);
    if (!load.ok)
        return {};
    return std::move(load.profiles);
}
