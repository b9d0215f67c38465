/*
 * Turns edits given as a kind and an index into calls on the profile's own add and remove methods,
 * so its indexes and duplicate checks stay in force. Nothing is saved here.
 */
#include "brindle/input/binds_profile_edits.h"

#include <cstddef>
#include <utility>
#include <vector>

bool binds_profile_add_button(BindsProfile& profile, std::int32_t code, std::int32_t action)
{
    return profile.add_button(code, action);
}

bool binds_profile_add_axis_1d(BindsProfile& profile, std::int32_t code, std::int32_t axis)
{
    return profile.add_axis_1d(code, axis);
}

bool binds_profile_add_axis_2d(BindsProfile& profile, std::int32_t code, std::int32_t axis)
{
    return profile.add_axis_2d(code, axis);
}

bool bind_remove_at(BindsProfile& profile, BindKind kind, std::int32_t index)
{
    // Must precede the cast: -1 as size_t would be a huge number, and only the size check would
    // stop it.
    if (index < 0)
        return false;
    const auto at = static_cast<std::size_t>(index);
    switch (kind) {
    case BindKind::Button: {
        if (at >= profile.button_binds().size())
            return false;
        // Copied because the erase shifts the elements, after which a reference into the list
        // would name another bind. Removal goes by equality and takes the first match, which is
        // the one at this index as long as no earlier bind is equal to it.
        const ButtonBind bind = profile.button_binds()[at];
        return profile.remove_button_bind(bind);
    }
    case BindKind::Axis1d: {
        if (at >= profile.axis_1d_binds_list().size())
            return false;
        const Axis1dBind bind = profile.axis_1d_binds_list()[at];
        return profile.remove_axis_1d_bind(bind);
    }
    // Axis2d and any unknown kind.
    default: {
        if (at >= profile.axis_2d_binds_list().size())
            return false;
        const Axis2dBind bind = profile.axis_2d_binds_list()[at];
        return profile.remove_axis_2d_bind(bind);
    }
    }
}

void bind_set(BindsProfile& profile, BindKind kind, std::int32_t index, std::int32_t code,
              std::int32_t target)
{
    // Removing first lets a bind be set to its own code and target again; otherwise the add would
    // be refused as a duplicate and the removal would then lose it. With inputs 5, 6, 7 on one
    // action, setting index 1 to input 8 gives 5, 7, 8, and to input 7 gives 5, 7. An index past
    // the end removes nothing, yet the add still runs.
    if (index >= 0)
        bind_remove_at(profile, kind, index);
    switch (kind) {
    case BindKind::Button:
        profile.add_button(code, target);
        break;
    case BindKind::Axis1d:
        profile.add_axis_1d(code, target);
        break;
    default:
        profile.add_axis_2d(code, target);
        break;
    }
}

namespace {

// Collects copies first and removes them in a second pass: list is the profile's own vector, and
// erasing from it while looping over it would invalidate the iterators.
template <typename Bind, typename Target, typename Remove>
void remove_matching(const std::vector<Bind>& list, Target target_of, std::int32_t target, Remove remove)
{
    std::vector<Bind> doomed;
    for (const Bind& bind : list)
        if (target_of(bind) == target)
            doomed.push_back(bind);
    for (const Bind& bind : doomed)
        remove(bind);
}

} // namespace

void bind_clear_action(BindsProfile& profile, BindKind kind, std::int32_t target)
{
    switch (kind) {
    case BindKind::Button:
        remove_matching(
            profile.button_binds(), [](const ButtonBind& b) { return b.action; }, target,
            [&profile](const ButtonBind& b) { profile.remove_button_bind(b); });
        break;
    case BindKind::Axis1d:
        remove_matching(
            profile.axis_1d_binds_list(), [](const Axis1dBind& b) { return b.axis; }, target,
            [&profile](const Axis1dBind& b) { profile.remove_axis_1d_bind(b); });
        break;
    default:
        remove_matching(
            profile.axis_2d_binds_list(), [](const Axis2dBind& b) { return b.axis; }, target,
            [&profile](const Axis2dBind& b) { profile.remove_axis_2d_bind(b); });
        break;
    }
}

void reset_binds_to_defaults(BindsProfile& profile)
{
    // The temporary takes over id and name before the assignment replaces the lists and indexes
    // together.
    profile = BindsProfile(profile.id, std::move(profile.name));
}
