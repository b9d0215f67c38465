#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/api/local_player.h"
#include "brindle/api/session_descriptor.h"

// The local side of a session: this machine's name, its local players, and the state
// the session code keeps. Defaults are those of a machine in no session.
struct SessionState {
    std::string display_name;
    std::int32_t session_mode = 0;
    std::int32_t max_players = 8;
    std::int32_t selected_player = 0;
    std::vector<LocalPlayer> players;
    std::string room_server_url;
    std::string direct_host = "127.0.0.1";
    std::uint32_t direct_port = 35355;
    std::string room_code;
    std::string status_text;
    bool in_session = false;
    bool hosting = false;
    bool players_locked = false;
    SessionDescriptor room_descriptor;
    SessionDescriptor descriptor; // the context's own, what it advertises when hosting
};
