#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What a session advertises. Only the fields the framework core reads or defaults are
// here; the session code owns the rest.
struct SessionDescriptor {
    std::string net_protocol;
    std::string session_phase = "lobby";
    std::int32_t content_revision = 1;
    bool live_mod_reload_allowed = true;
    nlohmann::json game_config = nlohmann::json::object();
    std::string realtime_endpoint;
    std::vector<std::string> connection_candidates;
};
