#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One report on its way to the sender.
struct QueuedReport {
    std::string kind;
    std::string message; // at most 500 bytes
    std::string note;    // the player's text, at most 1000 bytes
    std::string shot_path;
    std::string fight_record; // uncompressed; empty when there is none
    std::vector<std::string> stack;
    nlohmann::json session_info;
    std::string log_path;
    std::int64_t uptime = 0; // whole seconds
};
