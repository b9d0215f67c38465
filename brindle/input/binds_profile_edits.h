#pragma once

#include <cstdint>

#include "brindle/api/binds_profile.h"
#include "brindle/input/bind_kind.h"

// The edits by index that the binds pages apply to a profile before saving it. Binds
// they add get default shaping (scale 1, dead zone 0).

bool binds_profile_add_button(BindsProfile& profile, std::int32_t code, std::int32_t action);
bool binds_profile_add_axis_1d(BindsProfile& profile, std::int32_t code, std::int32_t axis);
bool binds_profile_add_axis_2d(BindsProfile& profile, std::int32_t code, std::int32_t axis);

// Removes the bind at index of the kind's list; false for an index outside the list.
bool bind_remove_at(BindsProfile& profile, BindKind kind, std::int32_t index);

// Removes the bind at index (when index is 0 or more) and adds a new bind with default
// shaping at the end of the list; an equal bind already there means nothing is added.
void bind_set(BindsProfile& profile, BindKind kind, std::int32_t index, std::int32_t code,
              std::int32_t target);

// Removes every bind of the kind whose action or axis is target.
void bind_clear_action(BindsProfile& profile, BindKind kind, std::int32_t target);

// No binds at all; id and name stay.
void reset_binds_to_defaults(BindsProfile& profile);
