#pragma once

#include <cstdint>

// One flight a supply craft may take: its route and the segments where it arrives,
// opens its hatch and leaves.
struct RouteChoice {
    std::int32_t route = 0;
    std::int32_t last_segment = 0;
    std::int32_t ingress = 0;
    std::int32_t release_start = 0;
    std::int32_t release_end = 0;
    std::int32_t height = 0; // ground height the crates land on
};
