#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/api/room_member.h"
#include "brindle/api/session_descriptor.h"

// One public room on the room server, with its host's descriptor.
struct RoomInfo {
    std::string room_code;
    std::string session_name;
    std::string host_name;
    std::int32_t privacy = 0;
    std::int32_t max_players = 1;
    std::int32_t current_players = 0;
    SessionDescriptor descriptor;
    std::vector<RoomMember> members;
};
