#pragma once

#include <cstdint>

// What the battle start hands the roster and fighter-slot set-up.
struct FightSetup {
    std::int32_t front_end_state = 0; // the requesting front-end state
    std::int32_t fight_mode = 0;      // battle phase of the World
    bool show_only = false;
    std::int32_t demo_tournament = -1; // the attract demo's tournament; -1 none
    std::int32_t chosen_build = -1;    // -1 none
};
