#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/api/action_info.h"

// The actions and axes binds may drive: three lists in registration order. The game
// builds one and hands it to the framework, which validates binds against its copy.
class ActionRegistry {
public:
    bool add_button_action(std::int32_t id, std::string name, std::string category, std::int32_t flags);
    bool add_axis_1d_action(std::int32_t id, std::string name, std::string category, std::int32_t flags);
    bool add_axis_2d_action(std::int32_t id, std::string name, std::string category, std::int32_t flags);

    // The entry with that id, or null.
    const ActionInfo* find_button_action(std::int32_t id) const;
    const ActionInfo* find_axis_1d(std::int32_t id) const;
    const ActionInfo* find_axis_2d(std::int32_t id) const;

    bool has_button_action(std::int32_t id) const { return find_button_action(id) != nullptr; }
    bool has_axis_1d(std::int32_t id) const { return find_axis_1d(id) != nullptr; }
    bool has_axis_2d(std::int32_t id) const { return find_axis_2d(id) != nullptr; }

    const std::vector<ActionInfo>& button_actions() const { return button_actions_; }
    const std::vector<ActionInfo>& axes_1d() const { return axes_1d_; }
    const std::vector<ActionInfo>& axes_2d() const { return axes_2d_; }

    friend bool operator==(const ActionRegistry&, const ActionRegistry&) = default;

private:
    std::vector<ActionInfo> button_actions_;
    std::vector<ActionInfo> axes_1d_;
    std::vector<ActionInfo> axes_2d_;
};
