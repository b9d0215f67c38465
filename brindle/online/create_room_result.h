#pragma once

#include <string>

// The room server's answer to a new room; host_secret is a credential, never shown.
struct CreateRoomResult {
    std::string room_code;
    std::string host_secret;
    std::string member_id;
};
