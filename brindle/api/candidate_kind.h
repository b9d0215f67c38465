#pragma once

#include <cstdint>

// How a host can be reached. Values outside the table travel as they are and are named
// "lan_direct".
enum class CandidateKind : std::int32_t {
    loopback = 0,
    lan_direct = 1,
    public_direct = 2,
    nat_punch = 3,
    relay = 4,
    steam = 5,
};
