#pragma once

#include <cstdint>
#include <string>

// What the room server reports of itself and its UDP helpers.
struct RoomServerHealth {
    struct Directory {
        bool enabled = false;
        std::string protocol;
    };
    struct UdpService {
        bool enabled = false;
        std::string host;
        std::int32_t port = 0;
        std::string protocol;
    };
    bool ok = false;
    Directory room_directory;
    UdpService punch_udp;
    UdpService relay_udp;
};
