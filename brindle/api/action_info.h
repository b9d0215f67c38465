#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One registered button action, 1D axis or 2D axis. The id is unique within its own list
// only: button action 0 and 1D axis 0 are unrelated.
struct ActionInfo {
    std::int32_t id = 0;
    std::string name;     // the label users see
    std::string category; // the heading it is listed under
    std::int32_t flags = 0;

    friend bool operator==(const ActionInfo&, const ActionInfo&) = default;
};

// Appends the entry unless the list already holds its id; the first registration keeps
// its texts.
bool add_action_info(std::vector<ActionInfo>& list, std::int32_t id, std::string name, std::string category,
                     std::int32_t flags);
