/*
 * Holds a profile's binds in three ordered lists and keeps hash indexes over them, by input code
 * and by target, so lookups need no scan. The lists are the source and the indexes hold copies: an
 * add appends to both, while a removal erases from the list and rebuilds every index. Duplicates
 * are judged with the tolerant same_bind, whole profiles with exact comparison.
 */
#include "brindle/api/binds_profile.h"

#include <algorithm>
#include <utility>

#include "brindle/input/bind_equality.h"

namespace {

// One empty list per element type, living as long as the process, so a lookup that misses can
// still return a reference.
template <typename T>
const std::vector<T>& shared_empty()
{
    static const std::vector<T> empty;
    return empty;
}

// Uses find rather than operator[], which would insert an empty entry and cannot be called on a
// const map. A reference to a found list lasts until the next removal or rebuild clears the index;
// one to the shared empty list never shows binds added later.
template <typename T>
const std::vector<T>& lookup(const std::unordered_map<std::int32_t, std::vector<T>>& index, std::int32_t key)
{
    const auto it = index.find(key);
    return it == index.end() ? shared_empty<T>() : it->second;
}

template <typename T>
bool holds_equal(const std::vector<T>& list, const T& bind)
{
    return std::any_of(list.begin(), list.end(), [&bind](const T& other) { return same_bind(other, bind); });
}

// Erases at most one bind and keeps the order of the rest, so the positions of later binds drop by
// one.
template <typename T>
bool erase_first_equal(std::vector<T>& list, const T& bind)
{
    const auto it =
        std::find_if(list.begin(), list.end(), [&bind](const T& other) { return same_bind(other, bind); });
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

// The exactly_equal overloads use no tolerance, unlike same_bind: scales 1.0 and 1.0000005 are the
// same bind but not exactly equal, so a tiny change of shaping still counts as a change.
bool exactly_equal(const ButtonBind& a, const ButtonBind& b)
{
    return a.code == b.code && a.action == b.action;
}

bool exactly_equal(const Axis1dBind& a, const Axis1dBind& b)
{
    return a.code == b.code && a.axis == b.axis && a.scale == b.scale && a.dead_zone == b.dead_zone;
}

bool exactly_equal(const Axis2dBind& a, const Axis2dBind& b)
{
    return a.code == b.code && a.axis == b.axis && a.scale_x == b.scale_x && a.scale_y == b.scale_y &&
           a.dead_zone == b.dead_zone;
}

// Order matters, and passing both end iterators makes lists of different lengths unequal instead
// of reading past the shorter one.
template <typename T>
bool lists_exactly_equal(const std::vector<T>& a, const std::vector<T>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const T& x, const T& y) { return exactly_equal(x, y); });
}

} // namespace

BindsProfile::BindsProfile(std::int32_t profile_id, std::string profile_name)
    : id(profile_id), name(std::move(profile_name))
{
}

const std::vector<std::int32_t>& BindsProfile::actions_for_input(std::int32_t code) const
{
    return lookup(actions_by_input_, code);
}

const std::vector<Axis1dBind>& BindsProfile::axis_1d_binds_for_input(std::int32_t code) const
{
    return lookup(axis_1d_by_input_, code);
}

const std::vector<Axis2dBind>& BindsProfile::axis_2d_binds_for_input(std::int32_t code) const
{
    return lookup(axis_2d_by_input_, code);
}

const std::vector<ButtonBind>& BindsProfile::inputs_for_action(std::int32_t action) const
{
    return lookup(buttons_by_action_, action);
}

const std::vector<Axis1dBind>& BindsProfile::binds_for_axis_1d(std::int32_t axis) const
{
    return lookup(axis_1d_by_axis_, axis);
}

const std::vector<Axis2dBind>& BindsProfile::binds_for_axis_2d(std::int32_t axis) const
{
    return lookup(axis_2d_by_axis_, axis);
}

bool BindsProfile::add_button_bind(const ButtonBind& bind)
{
    // Checked before anything is touched, so a refused bind leaves both list and indexes as they
    // were.
    if (holds_equal(button_binds_, bind))
        return false;
    button_binds_.push_back(bind);
    index_button(bind);
    return true;
}

bool BindsProfile::add_axis_1d_bind(const Axis1dBind& bind)
{
    // Finiteness comes first because a NaN bind equals nothing: holds_equal would let it in again
    // and again, and no removal would find it.
    if (!bind_is_finite(bind) || holds_equal(axis_1d_binds_, bind))
        return false;
    axis_1d_binds_.push_back(bind);
    index_axis_1d(bind);
    return true;
}

bool BindsProfile::add_axis_2d_bind(const Axis2dBind& bind)
{
    if (!bind_is_finite(bind) || holds_equal(axis_2d_binds_, bind))
        return false;
    axis_2d_binds_.push_back(bind);
    index_axis_2d(bind);
    return true;
}

bool BindsProfile::remove_button_bind(const ButtonBind& bind)
{
    if (!erase_first_equal(button_binds_, bind))
        return false;
    // The index entries are copies that the erase does not reach; without the rebuild, lookups
    // would go on returning the removed bind.
    rebuild_indexes();
    return true;
}

bool BindsProfile::remove_axis_1d_bind(const Axis1dBind& bind)
{
    if (!erase_first_equal(axis_1d_binds_, bind))
        return false;
    rebuild_indexes();
    return true;
}

bool BindsProfile::remove_axis_2d_bind(const Axis2dBind& bind)
{
    if (!erase_first_equal(axis_2d_binds_, bind))
        return false;
    rebuild_indexes();
    return true;
}

bool BindsProfile::add_button(std::int32_t code, std::int32_t action)
{
    return add_button_bind(ButtonBind{code, action});
}

bool BindsProfile::add_axis_1d(std::int32_t code, std::int32_t axis)
{
    return add_axis_1d_bind(Axis1dBind{code, axis});
}

bool BindsProfile::add_axis_2d(std::int32_t code, std::int32_t axis)
{
    return add_axis_2d_bind(Axis2dBind{code, axis});
}

// Clears all six indexes before refilling them, since the index methods only append and a second
// pass would double each entry. Needed whenever the lists were changed other than through the add
// methods.
void BindsProfile::rebuild_indexes()
{
    actions_by_input_.clear();
    axis_1d_by_input_.clear();
    axis_2d_by_input_.clear();
    buttons_by_action_.clear();
    axis_1d_by_axis_.clear();
    axis_2d_by_axis_.clear();
    for (const ButtonBind& bind : button_binds_)
        index_button(bind);
    for (const Axis1dBind& bind : axis_1d_binds_)
        index_axis_1d(bind);
    for (const Axis2dBind& bind : axis_2d_binds_)
        index_axis_2d(bind);
}

// Appending keeps list order within each entry. Binds 5 to 1, 5 to 2 and 7 to 1 give input 5 the
// actions 1, 2 and give action 1 the binds from inputs 5 and 7.
void BindsProfile::index_button(const ButtonBind& bind)
{
    actions_by_input_[bind.code].push_back(bind.action);
    buttons_by_action_[bind.action].push_back(bind);
}

void BindsProfile::index_axis_1d(const Axis1dBind& bind)
{
    axis_1d_by_input_[bind.code].push_back(bind);
    axis_1d_by_axis_[bind.axis].push_back(bind);
}

void BindsProfile::index_axis_2d(const Axis2dBind& bind)
{
    axis_2d_by_input_[bind.code].push_back(bind);
    axis_2d_by_axis_[bind.axis].push_back(bind);
}

// Compares id, name and the three lists in order. The indexes are left out because they are
// derived from the lists.
bool identical_binds_profiles(const BindsProfile& a, const BindsProfile& b)
{
    return a.id == b.id && a.name == b.name && lists_exactly_equal(a.button_binds(), b.button_binds()) &&
           lists_exactly_equal(a.axis_1d_binds_list(), b.axis_1d_binds_list()) &&
           lists_exactly_equal(a.axis_2d_binds_list(), b.axis_2d_binds_list());
}
