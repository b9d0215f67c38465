#pragma once

#include <cstddef>
#include <cstdint>

// The shots and hit volumes coming at one fighter, rebuilt every step.
struct ThreatRecord {
    std::int32_t locked_at_me[9];
    std::int32_t locked_at_me_count;
    std::int32_t incoming[29];
    std::int32_t incoming_count;
    std::int32_t melee[4];
    std::int32_t melee_count;
    std::int32_t lasers[4];
    std::int32_t laser_count;
};
static_assert(sizeof(ThreatRecord) == 200);
static_assert(offsetof(ThreatRecord, incoming) == 40);
static_assert(offsetof(ThreatRecord, melee) == 160);
static_assert(offsetof(ThreatRecord, lasers) == 180);
