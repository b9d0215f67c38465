#pragma once

#include <cstdint>

// The steps of a join, as the online pages show them. The trying_ phases follow the
// candidate kinds in order.
enum class ConnectPhase : std::int32_t {
    idle = 0,
    resolving_room = 1,
    checking_compatibility = 2,
    trying_loopback = 3,
    trying_lan_direct = 4,
    trying_public_direct = 5,
    trying_nat_punch = 6,
    trying_relay = 7,
    trying_steam = 8,
    connected = 9,
    failed = 10,
};
