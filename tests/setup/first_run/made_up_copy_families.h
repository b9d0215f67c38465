#pragma once

#include <string_view>
#include <vector>

#include "setup/first_run/family_table.h"

namespace first_run_test {

inline bool made_up_copy_skip(GameDisc&, ExtractContext&, FamilyManifest&)
{
    return true;
}

// The constant table with the families that need the game's own executable tables (the
// font, the event segment, the stages' reverb entries) replaced by a run that writes nothing and succeeds:
// the driver's and the job's tests run on made-up copies that hold none of them.
inline std::vector<ExtractFamily> made_up_copy_families()
{
    std::vector<ExtractFamily> table(family_table().begin(), family_table().end());
    for (ExtractFamily& family : table) {
        const std::string_view name = family.name;
        if (name == "scripts" || name == "text" || name == "audio")
            family.run = made_up_copy_skip;
    }
    return table;
}

} // namespace first_run_test
