#pragma once

#include <cstdint>
#include <vector>

#include "world/fighter/fighter_build_record.h"

// Which builds a fight involves; fight records store it to rebuild the fight's data.
struct FightRoster {
    std::vector<std::int32_t> build_ids;     // ascending, each once
    std::int32_t first_build = 0;            // the entrant of slot entry 0 of the current group
    std::vector<FighterBuildRecord> records; // the build record of that entrant
};
