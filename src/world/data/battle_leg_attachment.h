#pragma once

#include <cstdint>

// An attachment point pair of a leg class, 16.16.
struct BattleLegAttachment {
    std::int32_t a[3] = {0, 0, 0};
    std::int32_t selector = 0;
    std::int32_t b[3] = {0, 0, 0};
};
static_assert(sizeof(BattleLegAttachment) == 28);
