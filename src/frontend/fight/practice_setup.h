#pragma once

#include <cstdint>

// The practice fight chosen in the help character's talk menu, filled at the entry of
// free play and kept across its fights.
struct PracticeSetup {
    std::int32_t kind = 0;       // 0..3, the FrontEnd's practice kind at the entry
    std::int32_t fight_kind = 4; // the fight's kind handed to the World
    std::int32_t entry = 6;      // the battle entry, so fighter group 3
    std::int32_t tournament = 0; // 55 for kinds 1 and 2, else 0
    std::int32_t machine = 1041; // the roster loadout row both fighters take
    bool second_fighter = false; // kind 2 only
    std::int32_t second_team = 11;
};
