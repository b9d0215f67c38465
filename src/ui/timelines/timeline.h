#pragma once

#include <cstdint>
#include <vector>

#include "ui/timelines/timeline_frame.h"

// A menu sprite animation: parts (an image at a depth each) and the frames that place them.
struct Timeline {
    std::int32_t fps = 60;
    std::vector<std::int32_t> sprites; // per part, its image id (-1 none)
    std::vector<std::int32_t> depths;  // per part, its depth
    std::vector<TimelineFrame> frames;

    friend bool operator==(const Timeline&, const Timeline&) = default;
};
