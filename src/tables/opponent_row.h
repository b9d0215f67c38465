#pragma once

#include <cstdint>

// One opponent the story can send into a fight.
struct OpponentRow {
    int32_t pilot = 0;
    int32_t loadout = 0;
    int32_t ai_profile = 4;
    int32_t level = 0;
};
