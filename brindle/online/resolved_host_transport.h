#pragma once

#include <cstdint>
#include <string>

#include "brindle/api/connection_candidate.h"

// The transport chosen for a join: the candidate and its endpoint split in two.
struct ResolvedHostTransport {
    ConnectionCandidate candidate;
    std::string host;
    std::uint16_t port = 0;
};
