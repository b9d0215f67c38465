#pragma once

#include <string>

class BindsProfile;
struct BrindleContext;

// Writes the profile into the binds-profiles file. On success shows done_text (none when
// null); otherwise logs why and shows "Could not save binds profile" as a failure, so a
// change that did not reach the file is never reported as kept.
bool save_binds_profile_reported(BrindleContext& ctx, const BindsProfile& profile, const char* done_text);
// Logs why a change was not saved and shows the failure.
void report_binds_save_failure(BrindleContext& ctx, const std::string& error);
