#pragma once

#include <cstdint>

#include "model/mat4.h"

struct StagePropTables;

// The craft that flies the stage's sky on a fixed route of cubic Bezier segments: scenery
// only, unknown to the simulation. Advanced once per tick, drawn once per frame.
struct SkyCraft {
    std::int32_t route = 0;         // into the prop tables' routes
    std::int32_t segment_limit = 0; // past it the segment goes back to 0
    std::int32_t segment = 0;
    float t = 0.0f; // inside the segment, 0 to 1
    float position[3] = {};
    float previous_position[3] = {};
    // 0 cruise, 1 tilting up, 2 tilting down, 3 and 4 holding, 5 off (not moved, not drawn)
    std::int32_t state = 0;
    float tilt = 0.0f; // radians
    float previous_tilt = 0.0f;
    float propeller = 0.0f; // radians
    float previous_propeller = 0.0f;
    float light_phase = 0.0f; // radians
    float light = 0.0f;       // the sine of the phase
    Mat4 current = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Mat4 previous = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::uint8_t screen_on = 0;
    std::int32_t screen_texture = 0; // 0 to 4
    float screen_scroll = 0.0f;      // 0 to 1
    std::uint8_t refresh = 0;        // set each tick, cleared once the screen meshes are rewritten
    // A route the tables cannot give (index past them, no segments) has been reported.
    std::uint8_t route_warned = 0;
};

// Places the craft at the start of the selector's sky route.
void sky_craft_init(SkyCraft& craft, const StagePropTables& tables, std::int32_t selector);
// One simulation tick: along the route, tilt, propellers, lights and screens.
void sky_craft_tick(SkyCraft& craft, const StagePropTables& tables);
