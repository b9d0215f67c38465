#pragma once

#include <cstdint>
#include <string>

#include "brindle/api/candidate_kind.h"

// One way to reach a host; smaller priorities are tried first.
struct ConnectionCandidate {
    CandidateKind kind = CandidateKind::lan_direct;
    std::int32_t priority = 100;
    std::string endpoint;
    std::string label;
    std::string token;
};
