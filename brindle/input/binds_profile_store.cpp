/*
 * Moves profiles between the loaded list in memory and the profiles file in a folder. Loading
 * replaces the whole list, while saving one profile reads the file, puts that profile in by id and
 * writes everything back under a file lock. New ids are drawn against those already in the file.
 */
#include "brindle/input/binds_profile_store.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "brindle/input/action_registry_instance.h"
#include "brindle/input/binds_profile_id.h"
#include "brindle/input/binds_profile_list.h"
#include "brindle/input/binds_profiles_file.h"
#include "brindle/input/binds_profiles_text.h"
#include "sexp/file_lock.h"

namespace {

// Explains a refusal by store_binds_profile, which has just these two causes: once id and name are
// good, only a name clash is left.
std::string refusal_text(const BindsProfile& profile)
{
    if (profile.id < 1 || profile.name.empty())
        return "binds: a profile needs an id above 0 and a name";
    return "binds: the name \"" + profile.name + "\" belongs to another profile";
}

// The file's profiles as they are on disk, unvalidated, for a read-modify-write: a
// save must not drop the binds of actions this build does not know. Refuses a file
// that is there but cannot be read or parsed, so it is never replaced by less.
bool read_for_update(const std::string& path, std::vector<BindsProfile>& stored, std::string& error)
{
    std::string text;
    const bsexp::TextFileRead read = read_binds_file_text(path, text, error);
    if (read == bsexp::TextFileRead::unreadable) {
        error = "binds: " + error + "; left it as it is";
        return false;
    }
    // No file yet means an empty list, so the first save can create it. An unreadable file is
    // handled apart, since treating it as empty would let the save overwrite its profiles.
    if (read == bsexp::TextFileRead::missing) {
        stored.clear();
        return true;
    }
    BindsProfilesLoad load = read_binds_profile(text, kBindsProfilesRootName);
    if (!load.ok) {
        error = "binds: can't parse " + path + "; left it as it is";
        return false;
    }
    stored = std::move(load.profiles);
    return true;
}

} // namespace

void load_binds_profiles(std::vector<BindsProfile>& loaded, const std::string& folder,
                         const ActionRegistry& registry)
{
    // Assigned before the load, so whatever asks action_registry() while the file is being loaded
    // sees the new actions.
    action_registry() = registry;
    loaded = load_binds_profiles_file(folder);
}

bool reload_binds_profiles(std::vector<BindsProfile>& loaded, const std::string& folder)
{
    // Replaces the list whole, so pointers to profiles in it must be looked up again afterwards.
    loaded = load_binds_profiles_file(folder);
    return true;
}

bool BindsProfile::save_binds_profile(const std::string& folder, std::string& error) const
{
    // Refused before the file is locked or read; a name clash can only be found later, against the
    // stored profiles.
    if (id < 1 || name.empty()) {
        error = refusal_text(*this);
        return false;
    }
    const std::string path = binds_profiles_file_path(folder);
    // Held from the read to the write, so a save of another instance is never lost.
    const bsexp::FileLock lock(path);
    std::vector<BindsProfile> stored;
    if (!read_for_update(path, stored, error))
        return false;
    // Replaces the stored profile of this id or appends a new one; the other profiles are written
    // back as they were read.
    if (!store_binds_profile(stored, *this)) {
        error = refusal_text(*this);
        return false;
    }
    if (!save_binds_profiles_file(path, stored, kBindsProfilesRootName, error)) {
        error = "binds: " + error;
        return false;
    }
    return true;
}

bool store_and_save_binds_profile(std::vector<BindsProfile>& loaded, const std::string& folder,
                                  const BindsProfile& profile, std::string& error)
{
    // A copy, because the store overwrites the entry in place, and comparing through a pointer
    // afterwards would set the new profile against itself.
    std::optional<BindsProfile> before;
    if (const BindsProfile* same = find_binds_profile(loaded, profile.id))
        before = *same;
    if (!store_binds_profile(loaded, profile)) {
        error = refusal_text(profile);
        return false;
    }
    // An unchanged profile costs no file write. One that was not in the list has no earlier copy
    // and always goes on to the save.
    if (before && identical_binds_profiles(*before, profile))
        return true;
    return profile.save_binds_profile(folder, error);
}

// Reads the file, not the loaded list, and returns a copy because the list is local. An unknown id
// gives a default-constructed profile, so callers must check the id.
BindsProfile get_binds_profile(const std::string& folder, std::int32_t id)
{
    const std::vector<BindsProfile> stored = load_binds_profiles_file(folder);
    if (const BindsProfile* found = find_binds_profile(stored, id))
        return *found;
    return BindsProfile{};
}

// Only draws a number: nothing is reserved in the file until a profile with this id is saved.
std::int32_t new_binds_profile_id(const std::string& folder)
{
    std::unordered_set<std::int32_t> taken;
    for (const BindsProfile& profile :
         read_binds_profiles_file(binds_profiles_file_path(folder), kBindsProfilesRootName).profiles)
        taken.insert(profile.id);
    return draw_binds_profile_id(binds_profile_id_generator(), taken);
}

BindsProfile make_default_binds_profile(const std::string& folder)
{
    BindsProfile profile(new_binds_profile_id(folder), kDefaultBindsProfileName);
    // The save's result is dropped, so the caller gets the profile even when it could not be
    // written, for instance when another profile already has the default name.
    std::string ignored;
    profile.save_binds_profile(folder, ignored);
    return profile;
}
