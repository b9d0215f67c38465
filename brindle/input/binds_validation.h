#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "brindle/api/action_registry.h"
#include "brindle/api/axis_1d_bind.h"
#include "brindle/api/axis_2d_bind.h"
#include "brindle/api/binds_profile.h"
#include "brindle/api/button_bind.h"
#include "brindle/input/binds_issue.h"

// Issue kinds and their texts.
inline constexpr std::int32_t kBindsIssueMissingAction = 0;
inline constexpr std::int32_t kBindsIssueMissingAxis1d = 1;
inline constexpr std::int32_t kBindsIssueMissingAxis2d = 2;
inline constexpr std::int32_t kBindsIssueDuplicateButton = 3;
inline constexpr std::int32_t kBindsIssueDuplicateAxis1d = 4;
inline constexpr std::int32_t kBindsIssueDuplicateAxis2d = 5;

inline constexpr std::string_view kBindsIssueTexts[] = {
    "removed missing action bind",   "removed missing 1d axis bind",   "removed missing 2d axis bind",
    "removed duplicate button bind", "removed duplicate 1d axis bind", "removed duplicate 2d axis bind",
};

// Keeps, in order, the binds whose target the registry holds and that equal no bind kept
// before them; one issue per bind removed, button binds first, then 1D, then 2D.
std::vector<BindsIssue> validate_bind_lists(std::int32_t profile_id, std::vector<ButtonBind>& buttons,
                                            std::vector<Axis1dBind>& axes_1d,
                                            std::vector<Axis2dBind>& axes_2d, const ActionRegistry& registry);

// Removes from the profile every bind whose target the registry does not hold and every
// bind equal to one kept before it; the issues come button binds first, then 1D, then 2D.
std::vector<BindsIssue> validate_binds_profile(BindsProfile& profile, const ActionRegistry& registry);

// validate_binds_profile over every profile in order, the issues joined.
std::vector<BindsIssue> validate_all_binds_profiles(std::vector<BindsProfile>& profiles,
                                                    const ActionRegistry& registry);
