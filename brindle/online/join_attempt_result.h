#pragma once

#include <string>

#include "brindle/api/room_info.h"

// The room server's answer to a join attempt; the tokens and secrets are credentials.
struct JoinAttemptResult {
    std::string join_attempt_id;
    std::string join_token;
    std::string punch_secret;
    std::string relay_allocation_id;
    std::string relay_secret;
    RoomInfo room;
};
