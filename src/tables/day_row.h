#pragma once

#include <cstdint>

// One day of the calendar: the tournaments on offer and the shops' stock ids.
struct DayRow {
    int32_t tournament[4] = {-1, -1, -1, 0};
    int32_t dealer[3] = {0, 0, 0};
    int32_t body = 0;
    int32_t leg = 0;
    int32_t arm = 0;
    int32_t back = 0;
    int32_t option = 0;
    int32_t color = 0;
    int32_t sticker = 0;
    int32_t gantrek = 0;
};
