#pragma once

#include <cstdint>

// The tournaments one calendar day offers, by column.
struct BattleDayRow {
    std::int32_t tournaments[4] = {-1, -1, -1, 0};
};
