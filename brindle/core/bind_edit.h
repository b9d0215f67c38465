#pragma once

#include <cstdint>

// What the binds pages edit, framework-wide: the profile is looked up afresh by id.
struct BindEdit {
    std::int32_t binds_profile_id = -1;
    std::int32_t kind = 0;        // 0 button, 1 1D axis, 2 2D axis
    std::int32_t action_id = -1;  // the button action or axis
    std::int32_t bind_index = -1; // in the profile's list of that kind; -1 a new mapping
};
