#pragma once

#include <vector>

#include "brindle/api/binds_profile.h"
#include "brindle/input/binds_issue.h"
#include "brindle/input/binds_note.h"

// What reading the binds-profiles file gave.
struct BindsProfilesLoad {
    // The text was read to the end of its root form, or there was no file.
    bool ok = false;
    std::vector<BindsProfile> profiles; // in file order
    std::vector<BindsIssue> issues;     // from validation; empty when it did not run
    std::vector<BindsNote> notes;       // from reading
};
