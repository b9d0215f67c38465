#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "brindle/api/axis_1d_bind.h"
#include "brindle/api/axis_2d_bind.h"
#include "brindle/api/button_bind.h"

// A named, numbered set of binds: three lists in insertion order and six lookup indexes
// derived from them (by input code and by target, each key's list in list order). A
// plain value: copies carry the indexes along.
class BindsProfile {
public:
    std::int32_t id = -1; // a stored profile has an id above 0
    std::string name;     // and a name no other stored profile uses

    BindsProfile() = default;
    BindsProfile(std::int32_t profile_id, std::string profile_name);

    const std::vector<ButtonBind>& button_binds() const { return button_binds_; }
    const std::vector<Axis1dBind>& axis_1d_binds_list() const { return axis_1d_binds_; }
    const std::vector<Axis2dBind>& axis_2d_binds_list() const { return axis_2d_binds_; }

    // The index lists; for an absent key, one shared empty list per element type.
    const std::vector<std::int32_t>& actions_for_input(std::int32_t code) const;
    const std::vector<Axis1dBind>& axis_1d_binds_for_input(std::int32_t code) const;
    const std::vector<Axis2dBind>& axis_2d_binds_for_input(std::int32_t code) const;
    const std::vector<ButtonBind>& inputs_for_action(std::int32_t action) const;
    const std::vector<Axis1dBind>& binds_for_axis_1d(std::int32_t axis) const;
    const std::vector<Axis2dBind>& binds_for_axis_2d(std::int32_t axis) const;

    // False, changing nothing, when an equal bind is already there, or when a shaping
    // value is not finite (such a bind could never be found or removed again).
    bool add_button_bind(const ButtonBind& bind);
    bool add_axis_1d_bind(const Axis1dBind& bind);
    bool add_axis_2d_bind(const Axis2dBind& bind);

    // Remove the first equal bind and rebuild the indexes; false when none is equal.
    bool remove_button_bind(const ButtonBind& bind);
    bool remove_axis_1d_bind(const Axis1dBind& bind);
    bool remove_axis_2d_bind(const Axis2dBind& bind);

    // The adds with default shaping (scale 1, dead zone 0).
    bool add_button(std::int32_t code, std::int32_t action);
    bool add_axis_1d(std::int32_t code, std::int32_t axis);
    bool add_axis_2d(std::int32_t code, std::int32_t axis);

    void rebuild_indexes();

    // Writes the profile into the binds-profiles file in folder (binds_profile_store.h).
    bool save_binds_profile(const std::string& folder, std::string& error) const;

private:
    void index_button(const ButtonBind& bind);
    void index_axis_1d(const Axis1dBind& bind);
    void index_axis_2d(const Axis2dBind& bind);

    std::vector<ButtonBind> button_binds_;
    std::vector<Axis1dBind> axis_1d_binds_;
    std::vector<Axis2dBind> axis_2d_binds_;

    std::unordered_map<std::int32_t, std::vector<std::int32_t>> actions_by_input_;
    std::unordered_map<std::int32_t, std::vector<Axis1dBind>> axis_1d_by_input_;
    std::unordered_map<std::int32_t, std::vector<Axis2dBind>> axis_2d_by_input_;
    std::unordered_map<std::int32_t, std::vector<ButtonBind>> buttons_by_action_;
    std::unordered_map<std::int32_t, std::vector<Axis1dBind>> axis_1d_by_axis_;
    std::unordered_map<std::int32_t, std::vector<Axis2dBind>> axis_2d_by_axis_;
};

// Same id, same name and the same binds in the same order, every field exactly equal;
// the test for whether storing a profile changes anything.
bool identical_binds_profiles(const BindsProfile& a, const BindsProfile& b);
