/*
 * Finds, adds and replaces profiles in a plain vector by linear search. Both writers check
 * everything before changing the list, so a refusal leaves it untouched. Returned pointers aim
 * into the vector and may dangle after an append.
 */
#include "brindle/input/binds_profile_list.h"

#include <utility>

BindsProfile* find_binds_profile(std::vector<BindsProfile>& list, std::int32_t id)
{
    for (BindsProfile& profile : list)
        if (profile.id == id)
            return &profile;
    return nullptr;
}

const BindsProfile* find_binds_profile(const std::vector<BindsProfile>& list, std::int32_t id)
{
    for (const BindsProfile& profile : list)
        if (profile.id == id)
            return &profile;
    return nullptr;
}

const BindsProfile* find_binds_profile_by_name(const std::vector<BindsProfile>& list, std::string_view name)
{
    for (const BindsProfile& profile : list)
        if (profile.name == name)
            return &profile;
    return nullptr;
}

bool add_binds_profile(std::vector<BindsProfile>& list, BindsProfile profile)
{
    if (profile.id <= 0 || profile.name.empty() || find_binds_profile(list, profile.id) != nullptr ||
        find_binds_profile_by_name(list, profile.name) != nullptr)
        return false;
    // The profile may arrive with lists and indexes out of step, and lookups read only the
    // indexes.
    profile.rebuild_indexes();
    list.push_back(std::move(profile));
    return true;
}

bool store_binds_profile(std::vector<BindsProfile>& list, BindsProfile profile)
{
    if (profile.id <= 0 || profile.name.empty())
        return false;
    // Skips the profile's own id, so saving it under its present name is not a clash.
    for (const BindsProfile& other : list)
        if (other.id != profile.id && other.name == profile.name)
            return false;
    profile.rebuild_indexes();
    // Assigning in place keeps the profile's position and lets pointers to this entry show the new
    // content.
    if (BindsProfile* same = find_binds_profile(list, profile.id)) {
        *same = std::move(profile);
        return true;
    }
    list.push_back(std::move(profile));
    return true;
}
