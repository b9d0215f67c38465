#pragma once

#include <cstdint>

// One day of the calendar: the tournaments on offer, by column, and the shops' stock ids.
struct BattleDayRow {
    std::int32_t tournaments[4] = {-1, -1, -1, 0};
    std::int32_t dealer[3] = {0, 0, 0};
    std::int32_t body = 0;
    std::int32_t leg = 0;
    std::int32_t arm = 0;
    std::int32_t back = 0;
    std::int32_t option = 0;
    std::int32_t color = 0;
    std::int32_t sticker = 0;
    std::int32_t gantrek = 0;
};
