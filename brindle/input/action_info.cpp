/*
 * Appends an action to a list unless its id is already there; the first entry stays as it was,
 * whatever the new name says.
 */
#include "brindle/api/action_info.h"

#include <algorithm>
#include <utility>

bool add_action_info(std::vector<ActionInfo>& list, std::int32_t id, std::string name, std::string category,
                     std::int32_t flags)
{
    if (std::any_of(list.begin(), list.end(), [id](const ActionInfo& info) { return info.id == id; }))
        return false;
    list.push_back(ActionInfo{id, std::move(name), std::move(category), flags});
    return true;
}
