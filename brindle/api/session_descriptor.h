#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "brindle/api/authority_mode.h"
#include "brindle/api/connection_candidate.h"

// What a host runs and how to reach it. Every room carries its host's; a join compares
// it with the local one before going on.
struct SessionDescriptor {
    std::string game_version;
    std::string net_protocol;
    std::string session_phase = "lobby";
    AuthorityMode authority_mode = AuthorityMode::player_host;
    std::string mod_hash;
    std::vector<std::string> required_mod_ids;
    std::uint64_t content_revision = 1;
    bool allow_live_mod_reload = true;
    std::string realtime_endpoint;
    std::vector<ConnectionCandidate> connection_candidates;
    nlohmann::json game_config = nlohmann::json::object();
};
