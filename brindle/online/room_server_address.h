#pragma once

#include <cstdint>
#include <string>

// Where the room server listens, from its base URL.
struct RoomServerAddress {
    std::string host;
    std::int32_t port = 80;
    bool tls = false;
};
