#pragma once

#include <cstdint>
#include <string>

// One member of a room, as the room server reports it.
struct RoomMember {
    std::string member_id;
    std::string display_name;
    std::string client_label;
    std::int32_t last_seen_seconds_ago = 0;
    bool is_host = false;
};
