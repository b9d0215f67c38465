#pragma once

#include <cstdint>

// How one stage prop is drawn between the last two ticks.
struct PropDrawRecord {
    float previous[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float current[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::int32_t model = -1; // model object number; -1 new
    std::int32_t visible = 0;
};
