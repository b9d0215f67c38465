#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One choice of a game setting.
struct GameSettingOption {
    std::string value;
    std::string label;
    std::string description;
};

// One game setting as the game reports it; key and tag go back to the game unchanged.
struct GameSettingEntry {
    std::string key;
    std::string label;
    std::string description;
    std::vector<GameSettingOption> options; // in stepping order
    std::int32_t current_option = 0;
    std::int32_t tag = 0;
    bool host_owned = false; // only the host may change it while a room is joined
};
