#pragma once

#include <cstdint>

// One row of the fight's lock-target part table: three family point codes (0..2, -1 none),
// four family flags, then seven words nothing reads.
struct LockTargetPartRow {
    static constexpr int kCodes = 3;
    static constexpr int kFlags = 4;

    std::int32_t codes[kCodes] = {-1, -1, -1};
    std::int32_t flags[kFlags] = {};
    std::int32_t unread[7] = {};

    friend bool operator==(const LockTargetPartRow&, const LockTargetPartRow&) = default;
};
static_assert(sizeof(LockTargetPartRow) == 56);
