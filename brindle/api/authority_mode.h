#pragma once

#include <cstdint>

// Who runs a session. Stored as its 32-bit value: a descriptor read from a peer may hold
// any value, and the name table gives every unknown one the player-host name.
enum class AuthorityMode : std::int32_t {
    player_host = 0,
    dedicated_server = 1,
};
