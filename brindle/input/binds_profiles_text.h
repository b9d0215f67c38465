#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "brindle/api/binds_profile.h"
#include "brindle/input/binds_profiles_load.h"

// The text of the binds-profiles file: the writer's exact form and the reader, which
// also takes the keys of earlier versions (brindle_action, brindle_analog,
// brindle_stick).

inline constexpr std::string_view kBindsProfilesRootName = "binds_profiles";

inline constexpr std::string_view kBindsNoteMissingRoot = "missing input profiles root form";
inline constexpr std::string_view kBindsNoteSkippedProfile = "skipped profile with missing id or name";
// Followed by ": source " code " target " target.
inline constexpr std::string_view kBindsNoteNonFiniteBind =
    "skipped bind with a non-finite scale or dead zone";

// Replaces text with the whole file text for the profiles, in list order; always true.
bool write_binds_profile(const std::vector<BindsProfile>& profiles, std::string_view root_name,
                         std::string& text);

// Reads a file text; issues stay empty (no validation here).
BindsProfilesLoad read_binds_profile(std::string_view text, std::string_view root_name);

// A scale or dead zone as the file writes it: six significant digits, %g style, the
// same whatever the process locale.
std::string binds_float_text(float value);
