#pragma once

#include <cstdint>

// One of the day's entrants walking the area's routes on the job map.
struct MapWalker {
    float x = 0.0f; // stage units
    float y = 0.0f;
    float z = 0.0f;
    float dir_x = 0.0f; // unit direction of the last move
    float dir_y = 0.0f;
    float dir_z = 0.0f;
    float speed = 0.0f;          // distance per update
    std::int32_t timer = 0;      // updates until it may leave, or until a newcomer may arrive
    std::int32_t body_class = 7; // 7 none
    std::int32_t leg_class = 8;  // 8 none
    bool placed = false;
    std::int32_t route = -1;
    std::int32_t segment = 0;
    std::int32_t segments = 0;
    float progress = 0.0f; // curve parameter within the segment
    float target_x = 0.0f;
    float target_y = 0.0f;
    float target_z = 0.0f;
};
