/*
 * Keeps button, 1D and 2D actions in three separate lists, so one id can stand once in each. Adds
 * go through add_action_info, which refuses a repeated id, and lookups scan the matching list from
 * the front.
 */
#include "brindle/api/action_registry.h"

#include <utility>

#include "brindle/input/action_registry_instance.h"

namespace {

// Returns a pointer into the vector itself: a later add to that list can reallocate it and leave
// the pointer dangling.
const ActionInfo* find_in(const std::vector<ActionInfo>& list, std::int32_t id)
{
    for (const ActionInfo& info : list)
        if (info.id == id)
            return &info;
    return nullptr;
}

} // namespace

bool ActionRegistry::add_button_action(std::int32_t id, std::string name, std::string category,
                                       std::int32_t flags)
{
    return add_action_info(button_actions_, id, std::move(name), std::move(category), flags);
}

bool ActionRegistry::add_axis_1d_action(std::int32_t id, std::string name, std::string category,
                                        std::int32_t flags)
{
    return add_action_info(axes_1d_, id, std::move(name), std::move(category), flags);
}

bool ActionRegistry::add_axis_2d_action(std::int32_t id, std::string name, std::string category,
                                        std::int32_t flags)
{
    return add_action_info(axes_2d_, id, std::move(name), std::move(category), flags);
}

const ActionInfo* ActionRegistry::find_button_action(std::int32_t id) const
{
    return find_in(button_actions_, id);
}

const ActionInfo* ActionRegistry::find_axis_1d(std::int32_t id) const
{
    return find_in(axes_1d_, id);
}

const ActionInfo* ActionRegistry::find_axis_2d(std::int32_t id) const
{
    return find_in(axes_2d_, id);
}

// Built on the first call. The reference stays good across registrations, but pointers from the
// find methods do not, because load_binds_profiles assigns over the lists.
ActionRegistry& action_registry()
{
    static ActionRegistry registry;
    return registry;
}
