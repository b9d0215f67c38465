#include "brindle/settings/user_profiles_file.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/settings/framework_file.h"
#include "brindle/settings/profile_id.h"
#include "sexp/file_lock.h"
#include "sexp/sexp_quote.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

using namespace bsexp;

namespace {

constexpr const char* kUserProfilesComponent = "profiles";

struct UserProfileIdTag {};

std::string user_profiles_file_path()
{
    return data_path(kUserProfilesFile).string();
}

FrameworkFileRead user_profiles_read_stored(std::vector<UserProfile>& profiles)
{
    profiles.clear();
    SexpDocument doc;
    const FrameworkFileRead read =
        read_framework_file(user_profiles_file_path(), kUserProfilesComponent, doc);
    if (read != FrameworkFileRead::Parsed)
        return read;
    for_each_stored_profile(doc, "user_profiles", [&](SexpRef item, std::int32_t id, std::string name) {
        UserProfile profile;
        profile.id = id;
        profile.name = std::move(name);
        profile.last_binds_profile = sexp_int_at_key(item, "last_binds_profile").value_or(-1);
        profile.last_input_settings_profile_id =
            sexp_int_at_key(item, "last_input_settings_profile_id").value_or(-1);
        profile.last_game_settings = sexp_int_at_key(item, "last_game_settings").value_or(-1);
        profiles.push_back(std::move(profile));
    });
    return read;
}

} // namespace

std::string user_profiles_text(const std::vector<UserProfile>& profiles)
{
    std::string text = "(user_profiles\n";
    for (const UserProfile& p : profiles) {
        text += "  (profile\n    (id " + std::to_string(p.id) + ")\n    (name ";
        sexp_append_quoted(text, p.name);
        text += ")\n    (last_binds_profile " + std::to_string(p.last_binds_profile) + ")\n";
        text +=
            "    (last_input_settings_profile_id " + std::to_string(p.last_input_settings_profile_id) + ")\n";
        text += "    (last_game_settings " + std::to_string(p.last_game_settings) + ")\n  )\n";
    }
    text += ")\n";
    return text;
}

std::vector<UserProfile> read_user_profiles()
{
    std::vector<UserProfile> profiles;
    user_profiles_read_stored(profiles);
    return profiles;
}

bool reload_user_profiles(BrindleContext& context)
{
    context.settings.user_profiles = read_user_profiles();
    return true;
}

UserProfile find_user_profile(std::int32_t id)
{
    for (UserProfile& profile : read_user_profiles()) {
        if (profile.id == id)
            return std::move(profile);
    }
    return UserProfile{};
}

bool write_user_profiles(const std::vector<UserProfile>& profiles)
{
    return write_framework_file(user_profiles_file_path(), kUserProfilesComponent,
                                user_profiles_text(profiles));
}

bool save_user_profiles(const UserProfile& profile)
{
    if (profile.id <= 0 || profile.name.empty())
        return false;
    // Held from the read to the write, so a save of another instance is never lost.
    const FileLock lock(user_profiles_file_path());
    std::vector<UserProfile> stored;
    // A damaged file that could not be moved aside is never written over.
    if (user_profiles_read_stored(stored) == FrameworkFileRead::Damaged)
        return false;
    for (const UserProfile& other : stored) {
        if (other.id != profile.id && other.name == profile.name)
            return false;
    }
    const auto same = std::find_if(stored.begin(), stored.end(),
                                   [&profile](const UserProfile& other) { return other.id == profile.id; });
    if (same != stored.end())
        *same = profile;
    else
        stored.push_back(profile);
    return write_user_profiles(stored);
}

bool delete_user_profile(std::int32_t id)
{
    if (id <= 0)
        return false;
    const FileLock lock(user_profiles_file_path());
    std::vector<UserProfile> stored;
    if (user_profiles_read_stored(stored) == FrameworkFileRead::Damaged)
        return false;
    const auto removed = std::remove_if(stored.begin(), stored.end(),
                                        [id](const UserProfile& profile) { return profile.id == id; });
    if (removed == stored.end())
        return false;
    stored.erase(removed, stored.end());
    return write_user_profiles(stored);
}

std::int32_t new_profile_id()
{
    std::unordered_set<std::int32_t> taken;
    for (const UserProfile& profile : read_user_profiles())
        taken.insert(profile.id);
    return draw_profile_id(profile_id_generator<UserProfileIdTag>(), taken);
}

UserProfile create_default_profile()
{
    UserProfile profile;
    profile.id = new_profile_id();
    profile.name = "DefaultProfile";
    save_user_profiles(profile);
    return profile;
}
