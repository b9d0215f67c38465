#pragma once

#include <cstdint>

// One row of the opponents table: who the opponent is and how it is flown.
struct OpponentRow {
    std::int32_t pilot = 0;
    std::int32_t loadout = 0;
    std::int32_t ai_profile = 4;
    std::int32_t level = 0;
};
