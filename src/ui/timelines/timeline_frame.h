#pragma once

#include <cstdint>
#include <vector>

#include "ui/timelines/timeline_place.h"

// One frame of a timeline: its commands counted, and the place commands in order.
struct TimelineFrame {
    std::int32_t command_count = 0;
    std::vector<TimelinePlace> places;
    bool has_background = false;
    std::uint32_t background = 0; // ARGB, the last one given

    friend bool operator==(const TimelineFrame&, const TimelineFrame&) = default;
};
