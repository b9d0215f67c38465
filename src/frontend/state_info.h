#pragma once

#include <cstdint>
#include <string>

// One row of the states table: what a front-end state's screens and fights go by. A state
// the table does not list keeps these defaults.
struct StateInfo {
    std::string name;
    std::int32_t cadence = 60;  // updates a second
    bool pause_allowed = false; // a fight in this state may be paused
    std::int32_t restart = 40;
    std::int32_t music = -1;    // the state's music track; -1 none
    std::int32_t pad_pause = 0; // not 0: a lost pad pauses the fight
};
