#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One choice of a game lobby setting; the page shows only its label.
struct GameSettingOption {
    std::string value;
    std::string label;
    std::string description;
};

// One of the game's lobby settings as its game-settings callback reports it.
struct GameSettingEntry {
    std::string key; // handed back to the set callback
    std::string label;
    std::string description;
    std::vector<GameSettingOption> options; // in stepping order
    std::int32_t current_option = 0;
    std::int32_t tag = 0;    // handed back unchanged
    bool host_owned = false; // read-only for a member of a session
};
